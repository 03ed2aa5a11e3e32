#pragma once

#include <string>

#include "host/input/host_actions.h"
#include "host/travel/time_controls.h"
#include "pc/ticks.h"

namespace host {

// What the host's time-travel actions do, the same wherever the run is shown (the window, the
// page): while playing, the save slot chosen in turn, a save to it and a load from it, a rewind
// while the rewind key is held, the fast-forward while its key is held and the page's speed
// buttons; watching a film, its pause, seeks and speed. The decisions and their state are here;
// a back end gives the hooks that carry them out where it shows the run.
class TimeTravelKeys {
  public:
    // What a travel hands on to the instance that goes on after it, where the program starts in
    // a fresh one (the page).
    struct State {
        int slot;
        double playSpeed;
        double filmSpeed;
        bool paused;

        bool operator==(const State&) const = default;
    };

    // `watching`: a film, which only the film's actions move; `speed`: the run's to begin with.
    TimeTravelKeys(bool watching, double speed)
        : watching_(watching), state_{kFirstSaveSlot, speed, speed, false} {}
    virtual ~TimeTravelKeys() = default;

    // A press or release of `change.action` at virtual moment `at`; `filmLength`: how long the
    // film is, when watching.
    void takeAction(const HostActionChange& change, pc::Ticks at, pc::Ticks filmLength);

    int slot() const { return state_.slot; }
    bool paused() const { return state_.paused; }
    // A film stands still (at its end, or paused).
    void pauseFilm() { state_.paused = true; }
    // While the rewind key is held since its press started a rewind.
    bool rewinding() const { return rewinding_; }
    // The speed of the virtual clock: the film's, or the player's (the fast-forward's while held).
    double speed() const;
    double filmSpeed() const { return state_.filmSpeed; }
    const State& state() const { return state_; }
    void restore(const State& state) { state_ = state; }

  protected:
    virtual void saveToSlot(pc::Ticks at) = 0;
    virtual void loadSlot() = 0;
    // Goes back while rewinding(); returns when there is nothing to go back to, else travels.
    virtual void rewindFrom(pc::Ticks at) = 0;
    virtual void seekTo(pc::Ticks to) = 0;
    // speed() is another from `at` on.
    virtual void speedChanged(pc::Ticks at) = 0;
    // One line of the host's own, for the player.
    virtual void note(const std::string& text) = 0;

  private:
    void takeFilmAction(HostAction action, pc::Ticks at, pc::Ticks filmLength);

    bool watching_;
    State state_;
    bool rewinding_ = false;
    bool fastForward_ = false;
};

}  // namespace host
