#pragma once
// Province records: the province file record, the run-time province record,
// the map placement record and the hop node of a breadth-first search.
// Byte-packed, little-endian, as stored in the scenario and save files.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One neighbour entry of a province.
struct CountryNeighborData {
    std::int16_t countryNo;     // neighbouring province, 0 none
    std::uint8_t reserved2[14]; // carried unchanged
};
static_assert(sizeof(CountryNeighborData) == 16);
static_assert(offsetof(CountryNeighborData, countryNo) == 0);
static_assert(offsetof(CountryNeighborData, reserved2) == 2);

// One record of "DAT\SCEN_nn\Country_nn.dat" (208 bytes).
struct CountryFileData {
    std::int16_t countryNo; // above 0 for a real province; record 0 is a placeholder
    std::uint8_t reserved2[2];
    char name[42]; // Shift-JIS, NUL-terminated (read bounded)
    CountryNeighborData neighbor[7];
    std::int16_t divideNum; // number of shares of the province
    std::uint8_t reserved160[2];
    std::int16_t btlBackNo; // battle background number
    std::uint8_t reserved164[6];
    std::int16_t initFiefTouryou; // fief holder at the scenario start
    std::int16_t seaArea;         // 1 = sea area, 0 = land
    std::uint8_t reserved174[34];
};
static_assert(sizeof(CountryFileData) == 208);
static_assert(offsetof(CountryFileData, countryNo) == 0);
static_assert(offsetof(CountryFileData, reserved2) == 2);
static_assert(offsetof(CountryFileData, name) == 4);
static_assert(offsetof(CountryFileData, neighbor) == 46);
static_assert(offsetof(CountryFileData, divideNum) == 158);
static_assert(offsetof(CountryFileData, reserved160) == 160);
static_assert(offsetof(CountryFileData, btlBackNo) == 162);
static_assert(offsetof(CountryFileData, reserved164) == 164);
static_assert(offsetof(CountryFileData, initFiefTouryou) == 170);
static_assert(offsetof(CountryFileData, seaArea) == 172);
static_assert(offsetof(CountryFileData, reserved174) == 174);

// One band slot of a province.
struct CountryBushidanSlotData {
    std::int16_t bushidanNo; // 0 or below = free
    std::int16_t share;      // shares of that band in this province
    std::uint8_t reserved4[12];
};
static_assert(sizeof(CountryBushidanSlotData) == 16);
static_assert(offsetof(CountryBushidanSlotData, bushidanNo) == 0);
static_assert(offsetof(CountryBushidanSlotData, share) == 2);
static_assert(offsetof(CountryBushidanSlotData, reserved4) == 4);

// Call-up state of one house head in a province.
struct CountryCallUpData {
    std::uint8_t done;  // the house head raised troops here
    std::int32_t turns; // turns since that call-up
    std::uint8_t reserved5[11];
};
static_assert(sizeof(CountryCallUpData) == 16);
static_assert(offsetof(CountryCallUpData, done) == 0);
static_assert(offsetof(CountryCallUpData, turns) == 1);
static_assert(offsetof(CountryCallUpData, reserved5) == 5);

// Run-time province record (745 bytes): the file record, then the state.
struct CountryData {
    // ---- the file record (bytes 0..207)
    std::int16_t countryNo;
    std::uint8_t reserved2[2];
    char name[42];
    CountryNeighborData neighbor[7];
    std::int16_t divideNum;
    std::uint8_t reserved160[2];
    std::int16_t btlBackNo;
    std::uint8_t reserved164[6];
    std::int16_t initFiefTouryou;
    std::int16_t seaArea;
    std::uint8_t reserved174[34];
    // ---- run-time state
    std::int16_t homeTouryou; // first house head whose home this is
    std::int16_t value210;    // set to 100 at load
    CountryBushidanSlotData bushidanSlot[10];
    std::uint8_t reserved372[2];
    std::int16_t fiefTouryou;     // fief holder, 0 none
    std::int16_t prevFiefTouryou; // previous fief holder
    std::uint8_t value378;        // set to 0 at load
    CountryCallUpData callUp[20]; // entry k-1 for house head k
    std::int32_t callUpOrder;     // position in the last call-up that drew on it
    std::uint8_t reserved703[42];
};
static_assert(sizeof(CountryData) == 745);
static_assert(offsetof(CountryData, countryNo) == offsetof(CountryFileData, countryNo));
static_assert(offsetof(CountryData, reserved2) == offsetof(CountryFileData, reserved2));
static_assert(offsetof(CountryData, name) == offsetof(CountryFileData, name));
static_assert(offsetof(CountryData, neighbor) == offsetof(CountryFileData, neighbor));
static_assert(offsetof(CountryData, divideNum) == offsetof(CountryFileData, divideNum));
static_assert(offsetof(CountryData, reserved160) == offsetof(CountryFileData, reserved160));
static_assert(offsetof(CountryData, btlBackNo) == offsetof(CountryFileData, btlBackNo));
static_assert(offsetof(CountryData, reserved164) == offsetof(CountryFileData, reserved164));
static_assert(offsetof(CountryData, initFiefTouryou) == offsetof(CountryFileData, initFiefTouryou));
static_assert(offsetof(CountryData, seaArea) == offsetof(CountryFileData, seaArea));
static_assert(offsetof(CountryData, reserved174) == offsetof(CountryFileData, reserved174));
static_assert(offsetof(CountryData, homeTouryou) == 208);
static_assert(offsetof(CountryData, value210) == 210);
static_assert(offsetof(CountryData, bushidanSlot) == 212);
static_assert(offsetof(CountryData, reserved372) == 372);
static_assert(offsetof(CountryData, fiefTouryou) == 374);
static_assert(offsetof(CountryData, prevFiefTouryou) == 376);
static_assert(offsetof(CountryData, value378) == 378);
static_assert(offsetof(CountryData, callUp) == 379);
static_assert(offsetof(CountryData, callUpOrder) == 699);
static_assert(offsetof(CountryData, reserved703) == 703);

// One record of "DAT\SCEN_nn\CountryPict_nn.dat" (48 bytes), kept unchanged.
struct CountryPictData {
    std::int16_t countryNo;
    std::int16_t zoomPos[3]; // x, y, side length on the main map (also the hit mask size)
    std::int16_t widePos[3]; // x, y, side length on the overview map
    std::int16_t hqPos[3];   // x, y, side length on the mini-map
    std::int16_t markOfs[2]; // army and target symbols, from the main-map position
    std::int16_t reserved24;
    std::int16_t shareOfs[2]; // row of share icons
    std::int16_t reserved30;
    std::int16_t lordOfs[2]; // lord badge
    std::uint8_t reserved36[12];
};
static_assert(sizeof(CountryPictData) == 48);
static_assert(offsetof(CountryPictData, countryNo) == 0);
static_assert(offsetof(CountryPictData, zoomPos) == 2);
static_assert(offsetof(CountryPictData, widePos) == 8);
static_assert(offsetof(CountryPictData, hqPos) == 14);
static_assert(offsetof(CountryPictData, markOfs) == 20);
static_assert(offsetof(CountryPictData, reserved24) == 24);
static_assert(offsetof(CountryPictData, shareOfs) == 26);
static_assert(offsetof(CountryPictData, reserved30) == 30);
static_assert(offsetof(CountryPictData, lordOfs) == 32);
static_assert(offsetof(CountryPictData, reserved36) == 36);

// One node of the hop list.
struct HopNodeData {
    std::int16_t countryNo;
    std::int16_t fiefTouryou; // holder when the node was made; the searching house for the start
    std::int16_t hopNum;      // hops from the start
    std::int16_t notStart;    // 0 for the start node, 1 for the others
};
static_assert(sizeof(HopNodeData) == 8);
static_assert(offsetof(HopNodeData, countryNo) == 0);
static_assert(offsetof(HopNodeData, fiefTouryou) == 2);
static_assert(offsetof(HopNodeData, hopNum) == 4);
static_assert(offsetof(HopNodeData, notStart) == 6);

#pragma pack(pop)

// Province numbers index the per-province picture arrays: they stay below this.
inline constexpr int kCountryNoLimit = 75;
