#include "pc/pc.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {

std::uint32_t handlerKey(FarAddress a) {
    return static_cast<std::uint32_t>(a.segment) << 16 | a.offset;
}

}  // namespace

Pc::Pc(Store64k& programData, Host& host, DosSetup dos)
    : host_(host), memory_(programData, cga_), bios_(*this), dos_(*this, std::move(dos)) {
    bios_.powerOn();
    dos_.powerOn();
    speaker_.divisor = pit_.divisor();
}

std::uint8_t Pc::in(Port port) {
    switch (port) {
        case Port::KeyboardData:
            return keyboard_.data();
        case Port::SystemControl:
            return systemControl_;
        case Port::CrtcData:
            return cga_.readData();
        case Port::Status:
            return cga_.status(now_);
        default:
            return 0xFF;
    }
}

void Pc::out(Port port, std::uint8_t value) {
    unsettle();
    host_.onPortWrite(now_, portNumber(port), value);
    switch (port) {
        case Port::PicCommand:
            if (value == kEndOfInterrupt) keyboard_.endOfInterrupt();
            break;
        case Port::PitControl:
            pit_.writeControl(value);
            break;
        case Port::PitChannel2:
            if (pit_.writeData(value)) speakerChanged();
            break;
        case Port::SystemControl:
            writeSystemControl(value);
            break;
        case Port::CrtcIndex:
            cga_.writeIndex(value);
            break;
        case Port::CrtcData:
            cga_.writeData(value);
            nextFrame_ = kNever;  // the frame length may have changed
            break;
        case Port::ModeControl:
            cga_.writeModeControl(value);
            break;
        case Port::ColourSelect:
            cga_.writeColourSelect(value);
            break;
        default:
            break;
    }
}

std::uint8_t Pc::in(std::uint16_t port) {
    return in(static_cast<Port>(port));
}
void Pc::out(std::uint16_t port, std::uint8_t value) {
    out(static_cast<Port>(port), value);
}

void Pc::writeSystemControl(std::uint8_t value) {
    systemControl_ = value;
    speakerChanged();
}

void Pc::speakerChanged() {
    SpeakerEvent next{now_, pit_.divisor(), (systemControl_ & system_control::kTimerGate) != 0,
                      (systemControl_ & system_control::kSpeakerData) != 0};
    if (next.divisor == speaker_.divisor && next.timerGate == speaker_.timerGate &&
        next.speakerData == speaker_.speakerData)
        return;
    speaker_ = next;
    host_.onSpeaker(speaker_);
}

FarAddress Pc::vectorAt(std::uint8_t n) const {
    const std::uint16_t at = static_cast<std::uint16_t>(n * 4);
    return {memory_.lowRam().word(static_cast<std::uint16_t>(at + 2)), memory_.lowRam().word(at)};
}

void Pc::setVector(std::uint8_t n, FarAddress handler) {
    const std::uint16_t at = static_cast<std::uint16_t>(n * 4);
    memory_.lowRam().setWord(at, handler.offset);
    memory_.lowRam().setWord(static_cast<std::uint16_t>(at + 2), handler.segment);
    unsettle();
    host_.onVectorChange(now_, n, handler);
}

void Pc::registerHandler(FarAddress at, std::function<void()> handler) {
    handlers_[handlerKey(at)] = std::move(handler);
}

void Pc::raise(std::uint8_t n) {
    const auto found = handlers_.find(handlerKey(vectorAt(n)));
    if (found == handlers_.end()) return;
    const bool enabled = interruptsEnabled_;
    unsettle();
    interruptsEnabled_ = false;
    // A handler may end the program by throwing; the flag no longer matters then.
    found->second();
    unsettle();
    interruptsEnabled_ = enabled;
}

void Pc::advance(Ticks duration) {
    advanceTo(now_ + duration);
}

void Pc::idle() {
    const Ticks next = nextEventAt(host_.nextDeadline());
    // With interrupts off and nothing else due nothing could ever happen; let a timer tick's
    // worth pass so that the host's deadlines still come.
    advanceTo(next == kNever ? now_ + kTicksPerTimerTick : std::max(next, now_));
}

void Pc::awaitStatusChange(std::uint8_t mask) {
    advanceTo(cga_.nextStatusChange(now_, mask));
}

void Pc::pollStatusUntil(std::uint8_t mask, std::uint8_t value) {
    // advanceTo passes a settled stretch at once.
    for (Ticks at; (at = cga_.nextStatusPoll(now_, mask, value)) != now_;) advanceTo(at);
}

std::optional<DivideResult> Pc::divideSigned(std::int32_t dividend, std::int16_t divisor,
                                             std::uint16_t faultOffset) {
    if (divisor != 0) {
        const std::int64_t q = static_cast<std::int64_t>(dividend) / divisor;
        if (q >= INT16_MIN && q <= INT16_MAX) {
            return DivideResult{
                static_cast<std::int16_t>(q),
                static_cast<std::int16_t>(static_cast<std::int64_t>(dividend) % divisor)};
        }
    }
    faultOffset_ = faultOffset;
    raise(vector::kDivideError);
    return std::nullopt;
}

Ticks Pc::nextEventAt(Ticks deadline) {
    if (nextFrame_ == kNever && host_.wantsFrames()) {
        // The first vertical sync after now, and not before the first frame wanted.
        const Ticks from = host_.framesWantedFrom();
        nextFrame_ = cga_.nextVerticalSync(from > now_ ? from - 1 : now_);
    }
    Ticks next = std::min(deadline, nextFrame_);
    if (interruptsEnabled_) {
        next = std::min({next, nextTimerTick_, keyboard_.nextDeliveryAt()});
        if (breakSignalled_.load()) next = now_;
    }
    return next;
}

bool Pc::deliverDue(Ticks deadline) {
    if (deadline <= now_) {
        host_.onDeadline(*this);
        return true;
    }
    if (nextFrame_ <= now_) {
        nextFrame_ = cga_.nextVerticalSync(now_);
        host_.onFrame(now_, cga_.state());
        return true;
    }
    if (!interruptsEnabled_) return false;
    // Only a signal seen swaps the flag back: an atomic swap on every step costs more than the
    // rest of the step.
    if (breakSignalled_.load(std::memory_order_relaxed) && breakSignalled_.exchange(false)) {
        raise(vector::kCtrlBreak);
        return true;
    }
    if (nextTimerTick_ <= now_) {
        nextTimerTick_ += kTicksPerTimerTick;
        raise(vector::kTimer);
        return true;
    }
    if (keyboard_.nextDeliveryAt() <= now_) {
        const std::uint8_t code = keyboard_.deliver(now_);
        host_.onKeyDelivered(now_, code);
        raise(vector::kKeyboard);
        return true;
    }
    return false;
}

Ticks Pc::deliverAllDue() {
    for (;;) {
        // Each delivery tells the host something, which may move its deadline.
        const Ticks deadline = host_.nextDeadline();
        const Ticks next = nextEventAt(deadline);
        if (next > now_ || !deliverDue(deadline)) return next;
    }
}

void Pc::settle(Ticks nextEvent) {
    // The timer tick bounds the stretch even while interrupts are off, so that a deadline moved
    // by a signal is seen.
    settledUntil_ = host_.skipsSteps() ? std::min(nextEvent, nextTimerTick_) : 0;
}

void Pc::advanceTo(Ticks target) {
    if (settledBefore(target)) {
        now_ = std::max(now_, target);
        return;
    }
    for (;;) {
        const Ticks nextEvent = deliverAllDue();
        if (now_ >= target) return settle(nextEvent);
        const Ticks next = std::min(target, std::max(nextEvent, now_ + 1));
        host_.onAdvance(*this, now_, next);
        now_ = next;
        if (now_ < target || keyboard_.nextDeliveryAt() <= now_) continue;
        // Nothing was due before nextEvent, and a step changes nothing but, at a host's hands,
        // the keyboard's queue and the host's deadline (a save asked for in its wait): unless
        // that brought something due now, a look would find nothing. A deadline brought is met
        // here, before the program goes on, as it is where the host knew it beforehand.
        const Ticks due = std::min(nextEvent, host_.nextDeadline());
        if (now_ < due) return settle(due);
    }
}

}  // namespace pc
