#pragma once
// The system mouse as the game reads it: a device that is acquired while the
// window has input focus and read as absolute axes (x, y, wheel) and eight
// button bytes. The position is the global pointer position, so the client
// position is the global position minus the client origin: left of or above
// the window it is negative, right of or below it beyond the client size.
// Reads fail once the window loses input focus, so the caller's values freeze
// until the device is acquired again.
//
// A press and release that both fall between two reads (a touchpad tap, a
// quick click) would never be seen in the held state, so a press that arrives
// as an event is latched: every read reports the button down until a read
// that takes the latch (the frame's own poll), whatever the button does
// meanwhile.
#include <cstdint>
#include <memory>

namespace plat {

class Window;

// The device state of one read (20 bytes, as the game keeps it).
struct MouseState {
    std::int32_t x = 0, y = 0;    // absolute axes: the pointer position in screen pixels
    std::int32_t z = 0;           // absolute wheel axis: 120 per notch, growing away from the user
    std::uint8_t buttons[8] = {}; // bit 7 set while held: 0 left, 1 right, 2 middle
};
static_assert(sizeof(MouseState) == 20);

class Mouse {
public:
    enum class ReadResult {
        Ok,
        InputLost,   // the window lost input focus: acquire again
        NotAcquired, // never acquired
    };
    static constexpr std::int32_t kWheelDelta = 120;

    virtual ~Mouse();

    // The system mouse for this window (SDL).
    static std::unique_ptr<Mouse> createSystem(Window* window);

    // Succeeds only while the window has input focus.
    bool acquire();
    void unacquire();
    bool acquired() const { return state_ == Acquire::Acquired; }
    // takeLatched: this read uses up the presses latched since the last such read.
    ReadResult getState(MouseState& out, bool takeLatched = false);
    // A button press seen as an event (bit 0 left, bit 1 right).
    void latchPress(std::uint32_t buttons) { latched_ |= buttons & 3u; }

    // The pointer position in screen pixels.
    bool getCursorPos(std::int32_t& x, std::int32_t& y) const { return globalPos(x, y); }
    // Screen pixels to client pixels; false when there is no window to convert against.
    virtual bool screenToClient(std::int32_t& x, std::int32_t& y) const = 0;

protected:
    virtual bool hasFocus() const = 0;
    virtual bool globalPos(std::int32_t& x, std::int32_t& y) const = 0;
    // The absolute x and y axes: the pointer position unless a device says otherwise.
    virtual bool axes(std::int32_t& x, std::int32_t& y) const { return globalPos(x, y); }
    // Bit 0 left, bit 1 right, bit 2 middle.
    virtual std::uint32_t buttonMask() const = 0;
    // The wheel notches accumulated since creation, times kWheelDelta.
    virtual std::int32_t wheelTotal() const = 0;

private:
    enum class Acquire { Never, Acquired, Lost };
    Acquire state_ = Acquire::Never;
    std::uint32_t latched_ = 0;
};

// Test double: every input is a plain field.
class FakeMouse : public Mouse {
public:
    bool focus = true;
    std::int32_t x = 0, y = 0;             // pointer in screen pixels
    std::int32_t axisDX = 0, axisDY = 0;   // how far the device axes stray from the pointer
    std::int32_t originX = 0, originY = 0; // the client area's top-left corner on the screen
    bool hasWindow = true;
    std::uint32_t buttons = 0;
    std::int32_t wheel = 0;

    bool screenToClient(std::int32_t& cx, std::int32_t& cy) const override;

protected:
    bool axes(std::int32_t& ax, std::int32_t& ay) const override;
    bool hasFocus() const override { return focus; }
    bool globalPos(std::int32_t& gx, std::int32_t& gy) const override;
    std::uint32_t buttonMask() const override { return buttons; }
    std::int32_t wheelTotal() const override { return wheel; }
};

} // namespace plat
