/*
 * Runs a picture button: calc turns pointer movement and clicks into a state, frame turns the
 * state into a sheet cell, and draw paints that cell, then the sub-pictures and captions over it.
 * A change of state sets dirty, and an unforced draw paints only while dirty is set. The layout
 * record is kept by pointer, so it must outlive its use here. After init the button is disabled
 * and invisible.
 */
#include "ui/GButton.h"

#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"

#include <cstring>

GButton::GButton() { init(); }

GButton::~GButton() { release(); }

void GButton::release() { init(); }

void GButton::init()
{
    layout = nullptr;
    sheet = nullptr;
    captionGraphics = nullptr;
    baseX = baseY = 0;
    offsetX = offsetY = 0;
    state = BTN_NORMAL;
    scale = 100;
    blinkCounter = 0;
    std::memset(subRect, 0, sizeof subRect);
    subSprite[0] = subSprite[1] = nullptr;
    subOn[0] = subOn[1] = 0;
    enabled = 0;
    visible = 0;
    dirty = 1;
    maskTest = 0;
    vertical = 0;
    for (GButtonCaption& c : captions) {
        std::memset(&c, 0, sizeof c);
        c.red = c.green = c.blue = 255;
    }
}

bool GButton::calc(int x, int y, bool moved, bool click)
{
    // Advances before the enabled test, so a disabled button keeps blinking as long as calc is
    // called.
    if (++blinkCounter >= kBlinkPeriod) blinkCounter = 0;
    if (!enabled || state == BTN_HIDDEN || state == BTN_INACTIVE) return false;

    const bool hit = chkHit(x, y, false);
    if (hit) {
        // A normal button needs pointer movement to light up, while a clicked one falls back to
        // hover once the click is over, even under a resting pointer.
        if ((state == BTN_NORMAL && moved) || (state == BTN_CLICKED && !click)) {
            state = BTN_HOVER;
            dirty = 1;
        }
    } else if ((state == BTN_HOVER && moved) || state == BTN_CLICKED) {
        state = BTN_NORMAL;
        dirty = 1;
    }
    // Tested after the hover step, so a move and a click in the same call take a normal button
    // straight to clicked.
    if (state == BTN_HOVER && click) {
        state = BTN_CLICKED;
        dirty = 1;
    }
    // Tells whether the pointer is on the button, not whether it was clicked; the state shows
    // that.
    return hit;
}

bool GButton::chkHit(int x, int y, bool always)
{
    if ((!always && !enabled) || !layout) return false;
    const int left = baseX + offsetX, top = baseY + offsetY;
    // Right and bottom edges are exclusive: left 100 with width 40 covers 100 to 139.
    if (x < left || y < top || x >= left + layout->w || y >= top + layout->h) return false;
    // The mask is tested on frame 0, whichever frame is being shown.
    if (maskTest && sheet) return sheet->chkHit(x, y, left, top, layout->srcX, layout->srcY, layout->w, layout->h);
    return true;
}

int GButton::frame() const
{
    switch (state) {
    case BTN_HIDDEN:
        return -1;
    case BTN_BLINK:
        return blinkCounter < 10 ? 1 : 0;
    case BTN_BLINK_HIGHLIGHT:
        return blinkCounter >= 10 && blinkCounter < 20 ? 4 : 2;
    case BTN_HIGHLIGHT:
        return 2;
    default:
        // The remaining states double as their own frame number.
        return state;
    }
}

bool GButton::frameSource(int& srcX, int& srcY) const
{
    const int f = frame();
    if (!layout || f < 0) return false;
    srcX = layout->srcX;
    srcY = layout->srcY;
    // Frames lie in a row, or in a column when vertical: srcX 100, width 40 and frame 2 give 180.
    if (vertical)
        srcY += f * layout->h;
    else
        srcX += f * layout->w;
    return true;
}

bool GButton::draw(bool force)
{
    if (!visible || !sheet || !layout || !(force || dirty)) return false;
    int sx = 0, sy = 0;
    if (!frameSource(sx, sy)) return false;
    const int x = layout->x + offsetX, y = layout->y + offsetY;
    sheet->draw(float(x), float(y), sx, sy, layout->w, layout->h);
    for (int i = 0; i < 2; ++i) {
        if (!subOn[i] || !subSprite[i]) continue;
        const std::int16_t* r = subRect[i];
        // The rectangle holds offset, size and source in that order, while the call takes the
        // source before the size.
        subSprite[i]->draw(float(x + r[0]), float(y + r[1]), r[4], r[5], r[2], r[3]);
    }
    for (const GButtonCaption& c : captions) {
        if (!c.text[0] || !captionGraphics) continue;
        // Text is drawn outside the sprite batch, so draw must be called with the batch begun, and
        // leaves it begun.
        captionGraphics->endSprite();
        captionGraphics->drawText(x + c.x, y + c.y, c.text, GTEXT_LEFT, kCaptionSize, c.red, c.green, c.blue);
        captionGraphics->beginSprite();
    }
    dirty = 0;
    return true;
}

std::int32_t GButton::getState() { return state; }

std::int32_t GButton::getSubState() { return 0; }

void GButton::setLayout(const ButtonLayoutData* record)
{
    if (record) {
        layout = record;
        baseX = record->x;
        baseY = record->y;
    } else {
        baseX = baseY = 0;
    }
}

void GButton::setSubRect(int index, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    if (index < 0 || index > 1) return;
    const std::uint32_t words[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        // Each word packs two values, low half first: 0x00100020 gives 32, then 16.
        subRect[index][2 * i] = static_cast<std::int16_t>(words[i] & 0xFFFF);
        subRect[index][2 * i + 1] = static_cast<std::int16_t>(words[i] >> 16);
    }
}

void GButton::setState(std::int32_t s)
{
    // Setting the same state again causes no repaint.
    if (state != s) dirty = 1;
    state = s;
}

void GButton::setCaption(int i, const char* text, int x, int y, int red, int green, int blue)
{
    // There are four captions, 0 to 3; a null text empties one, and draw then skips it.
    if (i < 0 || i > 3) return;
    GButtonCaption& c = captions[i];
    if (text)
        plat::sjisCopy(c.text, sizeof c.text, text, sizeof c.text);
    else
        c.text[0] = '\0';
    c.x = x;
    c.y = y;
    c.red = red;
    c.green = green;
    c.blue = blue;
}
