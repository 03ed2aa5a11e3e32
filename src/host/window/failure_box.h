#pragma once

#include <iosfwd>
#include <memory>

namespace host {

// A window run started from the desktop's menu has no terminal: what it prints when it cannot
// start (a missing or wrong data file, a bad settings file, no window) would be seen by no one.
// While standard error is not a terminal, this keeps a copy of all that the program writes on
// standard output and standard error, in the order written, and after a failed window run shows
// it in a message box. On a terminal, or with VORTANE_MESSAGE_BOX=no, it keeps nothing and shows
// nothing.
class FailureBox {
  public:
    FailureBox();
    ~FailureBox();  // the streams write on their own again
    FailureBox(const FailureBox&) = delete;
    FailureBox& operator=(const FailureBox&) = delete;

    // After a window run that ended with `exitStatus`: a failure (1 to 4) that printed anything
    // shows what it printed, until the player closes the box. Anything else shows nothing.
    void showAfter(int exitStatus, bool windowRun) const;

  private:
    class CopyingBuffer;
    std::unique_ptr<CopyingBuffer> copy_;
};

}  // namespace host
