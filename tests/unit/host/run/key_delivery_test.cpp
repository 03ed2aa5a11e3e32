#include "host/run/key_delivery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/keys/key_names.h"
#include "host/recording/record_writer.h"
#include "pc/pc.h"
#include "state/context.h"

namespace host {
namespace {

// A host that hands every byte the PC takes to the delivery, and remembers when it came.
struct DeliveringHost : pc::Host {
    RecordWriter record;
    KeyDelivery delivery{record};
    std::vector<pc::Ticks> byteTimes;
    void onKeyDelivered(pc::Ticks at, std::uint8_t) override {
        byteTimes.push_back(at);
        delivery.onByteDelivered(at);
    }
};

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("key_delivery_test_" + name);
}

std::vector<KeyEvent> recordedEvents(const std::filesystem::path& path) {
    std::ifstream in(path);
    KeyScript script = parseKeyScript(in, "record");
    EXPECT_TRUE(std::holds_alternative<std::vector<KeyEvent>>(script));
    return std::get<std::vector<KeyEvent>>(script);
}

TEST(KeyDelivery, RecordsEachEventWhenItsFirstByteReachesThePc) {
    const std::filesystem::path record = tempFile("keys.rec");
    DeliveringHost host;
    ASSERT_TRUE(host.record.open(record.string(), {}));
    vortane::Context ctx(host);
    // Pause sends six bytes and its release none; the key pressed with it waits for them.
    const pc::Ticks at = pc::millisecondsToTicks(10);
    const std::uint8_t a = *makeCodeForName("a");
    for (const KeyEvent& event : {KeyEvent{at, kPauseKey, true}, KeyEvent{at, kPauseKey, false},
                                  KeyEvent{at, a, true}, KeyEvent{at + 1, a, false}})
        host.delivery.queue(ctx.pc, event);
    ctx.pc.advance(pc::millisecondsToTicks(100));
    host.record.close();

    ASSERT_EQ(host.byteTimes.size(), 8u);
    EXPECT_GT(host.byteTimes[6], at);  // after the pause's bytes, not at its own time
    const std::vector<KeyEvent> expected = {
        {host.byteTimes[0], kPauseKey, true},
        {host.byteTimes[6], a, true},
        {host.byteTimes[7], a, false},
    };
    EXPECT_EQ(recordedEvents(record), expected);
    std::filesystem::remove(record);
}

TEST(KeyDelivery, WithoutARecordTheBytesStillArrive) {
    DeliveringHost host;
    vortane::Context ctx(host);
    host.delivery.queue(ctx.pc, {0, *makeCodeForName("esc"), true});
    host.delivery.queue(ctx.pc, {0, 0, true});  // not a key: sends nothing
    ctx.pc.advance(pc::millisecondsToTicks(10));
    EXPECT_EQ(host.byteTimes.size(), 1u);
}

TEST(KeyDelivery, AnUnwritableRecordIsRefused) {
    RecordWriter record;
    EXPECT_FALSE(record.open((tempFile("no") / "such" / "keys.rec").string(), {}));
}

}  // namespace
}  // namespace host
