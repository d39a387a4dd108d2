#pragma once
// The paged, sortable list of warrior bands that the overview windows open:
// the active bands of one province, or those that support one house head.
// Ten rows a page, sorting by a column, pages turned by buttons or the wheel,
// and the card of the band under the pointer. It is no object: its state is
// process-wide and only one list is shown at a time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/GButton.h"

struct BushidanData;
struct CorpsData;
class GSprite;

#pragma pack(push, 1)

// One row of the list (35 bytes).
struct BushidanListData {
    std::int32_t bushidanNo;
    std::int32_t supportTouryou;  // 0 neutral
    std::uint8_t inCorps;         // the band serves in an army
    std::uint8_t latent;          // the band record's latent flag
    std::uint8_t landless;        // no home province
    std::int32_t troops;          // in its army's unit slot, else 0
    std::int32_t morale;          // likewise
    std::int32_t grade;           // 格
    std::int32_t martialPrestige; // 武威
    std::int32_t leadership;      // 統率
    std::int32_t strategy;        // 機略
};
static_assert(sizeof(BushidanListData) == 35);
static_assert(offsetof(BushidanListData, bushidanNo) == 0);
static_assert(offsetof(BushidanListData, supportTouryou) == 4);
static_assert(offsetof(BushidanListData, inCorps) == 8);
static_assert(offsetof(BushidanListData, latent) == 9);
static_assert(offsetof(BushidanListData, landless) == 10);
static_assert(offsetof(BushidanListData, troops) == 11);
static_assert(offsetof(BushidanListData, morale) == 15);
static_assert(offsetof(BushidanListData, grade) == 19);
static_assert(offsetof(BushidanListData, martialPrestige) == 23);
static_assert(offsetof(BushidanListData, leadership) == 27);
static_assert(offsetof(BushidanListData, strategy) == 31);

#pragma pack(pop)

class GBushidanList {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kHeaderNum = 8;
    // List kinds of initButtons and draw.
    static constexpr int kKindCountry = 0;
    static constexpr int kKindTouryou = 1;

    // Opens a list: kind 0 keeps the picture as the province list's map
    // plate, kind 1 as the house-head list's picture; every button normal and
    // laid out, no row hovered, the frame counter cleared.
    static void initButtons(int kind, GSprite* picture);
    // Fill the list with the active bands of a province (slot order), or the
    // active bands supporting a house head (table order); landless bands
    // first, page 1. A number below 1 leaves the list empty and the pages as
    // they were.
    static void setCountryList(int countryNo);
    static void setTouryouList(int bossNo);
    // One frame of input; true when the list was closed.
    static bool calc(bool click);
    // Draws the list inside an open sprite batch: kind 0 with the province
    // number, kind 1 with the house-head number.
    static void draw(int kind, int number);

    // Panel origin from the client width; the list origin and the buttons follow.
    static void setLayout();
    // The four page buttons' states for the current page.
    static void setPageButtons();
    // A band's row: its army is the last army (owner above 0) whose call-up
    // table holds it; the first unit slot with it gives troops and morale.
    static BushidanListData makeRow(BushidanData band);
    // Exchange sort by column 1 (supported house head, smaller first) or 2..7
    // (morale, troops, 格, 武威, 統率, 機略, larger first); equal keys are
    // never exchanged, any other column leaves the list as it is.
    static std::vector<BushidanListData> sortRows(std::vector<BushidanListData> list, int column);
    // The landless rows in their order, then the others in theirs.
    static std::vector<BushidanListData> sortMarkedFirst(std::vector<BushidanListData> list);

    // ---- process-wide state
    static inline std::vector<BushidanListData> rows;
    static inline std::int32_t page = 1;     // 1-based
    static inline std::int32_t pageNum = 1;  // page count
    static inline std::int32_t hoverRow = 0; // 1..10 on the page, 0 none
    static inline std::int32_t frameCount = 0;
    static inline GSprite* mapPlate = nullptr;       // borrowed from the overview map window
    static inline GSprite* touryouPicture = nullptr; // borrowed from the leader information window
    static inline std::int32_t panelX = 0, panelY = 0;
    static inline std::int32_t listX = 0, listY = 0;
    static inline GButton closeButton;
    static inline GButton headerButton[kHeaderNum];
    static inline GButton prevButton, nextButton, firstButton, lastButton;

private:
    static BushidanListData makeRow(const BushidanData& band, const std::vector<CorpsData>& corps);
    static void finishFill(std::vector<BushidanListData> list);
    static void turnPage(int delta);
};
