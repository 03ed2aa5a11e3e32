#pragma once

#include <cstdint>
#include <string_view>

#include "pc/cga.h"
#include "pc/far_address.h"
#include "pc/speaker_event.h"
#include "pc/ticks.h"

namespace pc {

class Pc;

// What the PC tells the host, and the little it asks of it. Every method has a do-nothing
// default, so this class is also the null host that tests run on.
class Host {
  public:
    virtual ~Host() = default;

    // The PC stops exactly at this moment and calls onDeadline (dumps, the end of a run). It is
    // asked again after every call into the host and at least at each timer tick's moment, so a
    // deadline moved from outside those calls (by a signal) is taken by the next timer tick.
    virtual Ticks nextDeadline() const { return kNever; }
    virtual void onDeadline(Pc&) {}
    // Virtual time has moved from `from` to `to`; a host that follows the wall clock waits here.
    virtual void onAdvance(Pc&, Ticks /*from*/, Ticks /*to*/) {}
    // A host whose onAdvance does nothing while nothing is due says so: the PC then passes such
    // stretches of time without calling it.
    virtual bool skipsSteps() const { return false; }
    // At each vertical sync, when wantsFrames().
    virtual bool wantsFrames() const { return false; }
    // While it wants frames, the moment before which it wants none (a host re-running play it
    // does not show keeps only the pictures near where it is shown from): the PC passes the
    // frames before it without stopping for them.
    virtual Ticks framesWantedFrom() const { return 0; }
    virtual void onFrame(Ticks /*at*/, const VideoState&) {}

    virtual void onPortWrite(Ticks, std::uint16_t /*port*/, std::uint8_t /*value*/) {}
    virtual void onSpeaker(const SpeakerEvent&) {}
    virtual void onKeyDelivered(Ticks, std::uint8_t /*code*/) {}
    virtual void onVectorChange(Ticks, std::uint8_t /*vector*/, FarAddress) {}
    virtual void onStandardOutput(std::string_view) {}
    // Something the person running the program should know that the program itself does not
    // say, such as why a file could not be opened. Unlike the other calls this one is not
    // silent by default: the note goes to standard error, so every back end reports it.
    virtual void onHostNote(std::string_view note);
    virtual void onExit(Ticks, int /*code*/) {}
};

}  // namespace pc
