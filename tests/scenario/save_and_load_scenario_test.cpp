// A game saved headless at a moment loads into exactly the state it was saved in: from the save,
// the run goes on to the same screen, sound and record as the game that was not saved; a save
// whose state was changed, or made from other keys, says it differs.
#include <gtest/gtest.h>

#include <string>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// The recording's lines without those that say where it left straight play.
std::string withoutTravels(const std::string& recording) {
    std::string kept;
    std::size_t start = 0;
    while (start < recording.size()) {
        const std::size_t end = recording.find('\n', start);
        const std::string line = recording.substr(start, end - start + 1);
        if (line.find(" travel ") == std::string::npos && line.find(" end ") == std::string::npos)
            kept += line;
        start = end == std::string::npos ? recording.size() : end + 1;
    }
    return kept;
}

class SaveAndLoad : public ::testing::Test {
  protected:
    void SetUp() override { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    ProgramRun run(const std::vector<std::string>& args) {
        return runProgram(copy.program, args, dir.path());
    }
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }

    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
};

TEST_F(SaveAndLoad, AGameLoadedFromItsSaveGoesOnAsTheGameItWasSavedFrom) {
    writeFile(file("game.keys"), kSteeringAndFiringGame);
    // Saved in the middle of play, after its last key, at a moment that is no whole second.
    const ProgramRun played =
        run({"--headless", "--until", "20", "--keys", file("game.keys"), "--record",
             file("played.rec"), "--save", "13.7:" + file("save.rec"), "--dump",
             "exit:" + file("played.dump"), "--wav", file("played.wav")});
    ASSERT_EQ(played.exitStatus, 124) << played.standardError;
    const std::string save = readFile(file("save.rec"));
    EXPECT_NE(save.find("13700.000000 travel save\n"), std::string::npos) << save;
    EXPECT_NE(save.find("13700.000000 end saved xxh64 "), std::string::npos) << save;

    const ProgramRun loaded = run({"--headless", "--until", "20", "--load", file("save.rec"),
                                   "--record", file("loaded.rec"), "--dump",
                                   "exit:" + file("loaded.dump"), "--wav", file("loaded.wav")});
    EXPECT_EQ(loaded.exitStatus, 124);
    EXPECT_EQ(loaded.standardError, "");
    EXPECT_TRUE(readFile(file("loaded.dump")) == readFile(file("played.dump")));
    EXPECT_TRUE(readFile(file("loaded.wav")) == readFile(file("played.wav")));
    const std::string record = readFile(file("loaded.rec"));
    EXPECT_EQ(withoutTravels(record), withoutTravels(readFile(file("played.rec"))));
    // The loaded game says where it left straight play: the save, then the load.
    EXPECT_NE(record.find("13700.000000 travel save\n13700.000000 travel load\n"),
              std::string::npos)
        << record;

    // Replayed as a recording, the save ends where it was saved, in the state it was saved in.
    EXPECT_EQ(run({"--headless", "--keys", file("save.rec")}).exitStatus, 0);
}

TEST_F(SaveAndLoad, ASaveThatDoesNotComeBackToItsStateSaysSo) {
    writeFile(file("game.keys"), kSteeringAndFiringGame);
    ASSERT_EQ(run({"--headless", "--until", "12", "--keys", file("game.keys"), "--save",
                   "10:" + file("save.rec")})
                  .exitStatus,
              124);
    std::string save = readFile(file("save.rec"));
    const std::size_t at = save.find("end saved xxh64 ") + std::string("end saved xxh64 ").size();
    save[at] = save[at] == '0' ? '1' : '0';  // the image's hash
    writeFile(file("changed.rec"), save);
    for (const char* option : {"--load", "--keys"}) {
        const ProgramRun r = run({"--headless", "--until", "12", option, file("changed.rec")});
        EXPECT_EQ(r.exitStatus, 3) << option;
        EXPECT_NE(r.standardError.find("vortane: the save differs from the state it was saved in, "
                                       "at second 10: image"),
                  std::string::npos)
            << r.standardError;
    }
}

}  // namespace
