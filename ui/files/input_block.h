#pragma once

#include <QObject>

#include <functional>

namespace samplestat {

// While it lives, the user's input to the program's windows (keys, clicks, the wheel, menus,
// drops, shortcuts) goes nowhere and the busy cursor shows, while the windows go on painting:
// a command that waits for a file completes with nothing run in its middle. Escape gives the
// wait up: it calls onEscape from the event loop, which may end the block.
class InputBlock : public QObject {
public:
    explicit InputBlock(std::function<void()> onEscape);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onEscape_;
    bool cursorSet_ = false;
};

} // namespace samplestat
