#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "pc/bios.h"
#include "pc/cga.h"
#include "pc/dos.h"
#include "pc/far_address.h"
#include "pc/host.h"
#include "pc/interrupt_vectors.h"
#include "pc/keyboard_controller.h"
#include "pc/memory.h"
#include "pc/pit_channel2.h"
#include "pc/ports.h"
#include "pc/speaker_event.h"
#include "pc/store64k.h"
#include "pc/ticks.h"

namespace pc {

struct DivideResult {
    std::int16_t quotient;
    std::int16_t remainder;
};

// The emulated PC: one clock, the devices, the vector table, the BIOS and DOS. Time passes only
// in advance(), idle(), awaitStatusChange() and awaitStatus(); interrupts are delivered there, in
// time order.
class Pc {
  public:
    Pc(Store64k& programData, Host& host, DosSetup dos = {});
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    Ticks now() const { return now_; }
    // What goes to the host or the keyboard's queue may move the next event.
    Host& host() {
        unsettle();
        return host_;
    }
    Memory& memory() { return memory_; }
    const Memory& memory() const { return memory_; }
    Cga& cga() { return cga_; }
    const Cga& cga() const { return cga_; }
    KeyboardController& keyboard() {
        unsettle();
        return keyboard_;
    }
    Bios& bios() { return bios_; }
    Dos& dos() { return dos_; }
    const SpeakerEvent& speaker() const { return speaker_; }
    const PitChannel2& pitChannel2() const { return pit_; }
    std::uint8_t systemControl() const { return systemControl_; }  // port 61h as last written

    std::uint8_t in(Port port);
    void out(Port port, std::uint8_t value);
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    FarAddress vectorAt(std::uint8_t n) const;
    void setVector(std::uint8_t n, FarAddress handler);
    // Code at a far address of its own; raising an interrupt whose vector names it calls it.
    void registerHandler(FarAddress at, std::function<void()> handler);
    // Calls what vector n names, with interrupts disabled for its duration as the processor does;
    // a vector naming no code returns at once.
    void raise(std::uint8_t n);
    void disableInterrupts() {
        unsettle();
        interruptsEnabled_ = false;
    }
    void enableInterrupts() {
        unsettle();
        interruptsEnabled_ = true;
    }
    bool interruptsEnabled() const { return interruptsEnabled_; }

    // Time passes for `duration` ticks.
    void advance(Ticks duration);
    // One pass of a polling loop with nothing to do: time moves on to the next interrupt.
    void idle();
    // A loop polling the status port for `mask`: time moves on to the next change of those bits.
    void awaitStatusChange(std::uint8_t mask);
    // A loop polling the status port until its `mask` bits read `value`: time moves on to the
    // first moment they do, as the loop's reads and its waits for each change take it.
    // Inline as far as the retrace waits before every screen access go: in a settled stretch, a
    // change of a single bit brings the value the loop waits for (unless the bit never changes).
    void awaitStatus(std::uint8_t mask, std::uint8_t value) {
        const Ticks at = cga_.nextStatusPoll(now_, mask, value);
        if (at == now_) return;
        if (std::has_single_bit(mask) && (value & ~mask) == 0 && settledBefore(at) &&
            cga_.statusChanges(mask)) {
            now_ = at;
            return;
        }
        pollStatusUntil(mask, value);
    }

    // A loop that lets any retrace in progress end and then polls for the next to begin, as
    // before every screen access: awaitStatus for the display-inactive bit to read 0, then 1, in
    // one step where that stretch of time is settled.
    void awaitRetraceStart() {
        const Ticks at = cga_.nextRetraceStart(now_);
        if (at != kNever && settledBefore(at) && cga_.statusChanges(status::kDisplayInactive)) {
            cga_.moveToRetraceStart();
            now_ = at;
            return;
        }
        awaitStatus(status::kDisplayInactive, 0);
        awaitStatus(status::kDisplayInactive, status::kDisplayInactive);
    }

    // IDIV: a zero divisor or a quotient outside 16 bits raises vector 0 with `faultOffset` as the
    // address of the faulting instruction; then there is no result.
    std::optional<DivideResult> divideSigned(std::int32_t dividend, std::int16_t divisor,
                                             std::uint16_t faultOffset);
    std::uint16_t faultOffset() const { return faultOffset_; }

    // An interrupt signal from the host's terminal; raises vector 23h at the next point in time.
    // Safe to call from a signal handler.
    void signalBreak() { breakSignalled_.store(true); }

  private:
    void advanceTo(Ticks target);
    // awaitStatus's loop, change by change.
    void pollStatusUntil(std::uint8_t mask, std::uint8_t value);
    // Time before which nothing can be due: until anything changes that could bring an event
    // sooner, time moves there with nothing to ask and nothing to tell, for a host that skips
    // such steps. Polling loops, which change nothing between their waits, go by at the cost of
    // the beam's arithmetic.
    void settle(Ticks nextEvent);
    void unsettle() { settledUntil_ = 0; }
    bool settledBefore(Ticks t) const {
        return t < settledUntil_ && !breakSignalled_.load(std::memory_order_relaxed);
    }
    // Both take the host's next deadline, asked once for each step of time.
    Ticks nextEventAt(Ticks deadline);
    bool deliverDue(Ticks deadline);
    // Delivers everything due at `now_`; returns when the next event is due after that.
    Ticks deliverAllDue();
    void writeSystemControl(std::uint8_t value);
    void speakerChanged();

    Host& host_;
    Ticks now_ = 0;
    Cga cga_;
    Memory memory_;
    PitChannel2 pit_;
    KeyboardController keyboard_;
    std::uint8_t systemControl_ = 0;
    SpeakerEvent speaker_;
    Bios bios_;
    Dos dos_;
    std::unordered_map<std::uint32_t, std::function<void()>> handlers_;
    bool interruptsEnabled_ = true;
    Ticks nextTimerTick_ = kTicksPerTimerTick;
    Ticks nextFrame_ = kNever;
    Ticks settledUntil_ = 0;
    std::atomic<bool> breakSignalled_ = false;
    std::uint16_t faultOffset_ = 0;
};

}  // namespace pc
