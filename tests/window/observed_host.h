/*
 * Wraps a run host so that a run can be watched without changing what the PC gets from it. Queries
 * return the inner host's answers and events are passed on with their arguments unchanged; two of
 * them then also call a replaceable function.
 */
#pragma once

#include <functional>

#include "host/run/run_host.h"

// A run host seen from outside: every call goes on to the window back end, and a test or a
// benchmark watches the advances and the key bytes that reach the PC.
class ObservedHost : public pc::Host {
  public:
    explicit ObservedHost(host::RunHost& inner) : inner_(inner) {}

    // Does nothing until replaced, so the calls below need no check; an empty std::function would
    // throw when called.
    std::function<void(pc::Ticks to)> afterAdvance = [](pc::Ticks) {};
    std::function<void(pc::Ticks at, std::uint8_t code)> keyDelivered = [](pc::Ticks,
                                                                           std::uint8_t) {};

    pc::Ticks nextDeadline() const override { return inner_.nextDeadline(); }
    void onDeadline(pc::Pc& pc) override { inner_.onDeadline(pc); }
    void onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) override {
        // The inner host goes first, so the watcher sees it with the advance already handled.
        inner_.onAdvance(pc, from, to);
        afterAdvance(to);
    }
    bool skipsSteps() const override { return inner_.skipsSteps(); }
    bool wantsFrames() const override { return inner_.wantsFrames(); }
    pc::Ticks framesWantedFrom() const override { return inner_.framesWantedFrom(); }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override { inner_.onFrame(at, state); }
    void onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) override {
        inner_.onPortWrite(at, port, value);
    }
    void onSpeaker(const pc::SpeakerEvent& event) override { inner_.onSpeaker(event); }
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override {
        inner_.onKeyDelivered(at, code);
        keyDelivered(at, code);
    }
    void onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress handler) override {
        inner_.onVectorChange(at, vector, handler);
    }
    void onStandardOutput(std::string_view text) override { inner_.onStandardOutput(text); }
    void onExit(pc::Ticks at, int code) override { inner_.onExit(at, code); }

  private:
    // Not owned: the inner host must outlive this one.
    host::RunHost& inner_;
};
