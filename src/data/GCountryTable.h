#pragma once
// The province table: one CountryData per province, the map placements, the
// hop list of the last breadth-first search, the capital's number and the
// per-province pictures of the three map scales. Callers work on copies.
#include <cstdint>
#include <span>
#include <vector>

#include "app/GSceneBase.h"
#include "data/CountryData.h"

class GCharacterData;
class GSprite;

class GCountryTable : public GSceneBase {
public:
    // Picture sets indexed by province number (loaded and drawn by the map view).
    static constexpr int kPictureSetNum = 29;

    explicit GCountryTable(GGame* game);
    ~GCountryTable() override;
    void release();

    // The band and house-head tables the rules read; the root's when not set.
    void setCharacterData(GCharacterData* chara) { characterData_ = chara; }
    GCharacterData* characterData() const;

    // ---- loading
    void loadCountryData(int scenarioNo);
    // The same over file contents; a null file is a missing one.
    void loadCountryFiles(const std::vector<std::uint8_t>* countryFile, const std::vector<std::uint8_t>* pictFile);
    void setCountryList(std::vector<CountryData> list);
    void setCountryPictList(std::vector<CountryPictData> list);
    void initCountryPlacement();

    // ---- records
    void setCountryFiefTouryou(int countryNo, int bossNo);
    CountryData getCountryData(int countryNo) const;
    void setCountryData(int countryNo, const CountryData& data);
    CountryData getCountryDataByIndex(int index) const;
    void setCountryDataByIndex(int index, const CountryData& data);
    CountryPictData getCountryPictData(int countryNo) const;
    int getCountryPictNoByIndex(int index) const;
    CountryPictData getCountryPictDataByIndex(int index) const;
    int getValidCountryNum() const;
    int getCountryNum() const { return static_cast<int>(countryList_.size()); }
    int getCountryPictNum() const { return static_cast<int>(countryPictList_.size()); }
    const std::vector<CountryData>& countryList() const { return countryList_; }
    const std::vector<CountryPictData>& countryPictList() const { return countryPictList_; }
    // Bytes its record lists hold.
    std::int64_t heldBytes() const;

    int getYamashiroCountryNo() const { return yamashiroCountryNo_; }
    void setYamashiroCountryNo(int countryNo) { yamashiroCountryNo_ = countryNo; }

    // ---- who holds a province
    int getCountryDominantTouryou(int countryNo) const;
    int calcCountryDominantTouryou(const CountryData& country) const;
    int getCountryMajorityTouryou(int countryNo) const;
    int calcCountryMajorityTouryou(const CountryData& country) const;
    bool chkCountryTouryouBushidan(int countryNo, int bossNo) const;
    bool chkCountryDataTouryouBushidan(const CountryData& country, int bossNo) const;
    int getCountryTouryouBushidanNum(const CountryData& country, int bossNo) const;
    int getCountryTouryouShareSum(const CountryData& country, int bossNo) const;
    int getCountryShareSum(const CountryData& country) const;
    // The band of a slot counts in its province (and its supported house head).
    bool chkBushidanCounts(int bushidanNo, int* supportTouryou = nullptr) const;

    // ---- hop list (breadth-first over neighbours, at most 15 hops)
    static constexpr int kMaxHop = 15;
    void makeHopNodeList(int bossNo, int startCountryNo, int unused = 0);
    int getHopNodeCountryNo(int index) const;
    HopNodeData getHopNodeByCountry(int countryNo) const;
    HopNodeData getHopNodeByIndex(int index) const;
    void setHopNodeByCountry(int countryNo, const HopNodeData& node);
    int getHopNodeNum() const { return static_cast<int>(hopNodeList_.size()); }

    // ---- pictures (the map view loads them)
    // The picture of a set for a province; none outside the arrays.
    GSprite* getCountryImage(int set, int countryNo) const;
    void setCountryImage(int set, int countryNo, GSprite* sprite);
    GSprite* getLoadedMapLordSprite() const { return mapLordSprite; }

    // ---- one province on the main map (the map view draws them)
    // The lord marker of its ruling house, the badge of the player's ally or
    // lord, the row of share icons and the armies' marks, for the square at
    // screen position (x, y) of the placement record.
    void drawZoomCountry(int index, int x, int y, CountryPictData pict) const;
    // The highlight picture over a province, cut at the view's right and bottom.
    void drawZoomCountryOverlay(int countryNo) const;
    // Where a province's main-map square lies on the screen, and the part of
    // its picture inside the view; false for a province without placement.
    bool getZoomCountryRect(int countryNo, int& x, int& y, int& srcX, int& srcY, int& w, int& h) const;

    std::uint8_t zoomImagesLoaded = 0;
    std::uint8_t wideImagesLoaded = 0;
    std::uint8_t hqImagesLoaded = 0;
    GSprite* mapLordSprite = nullptr;

private:
    int findCountryIndex(int countryNo) const;
    int findHopNodeIndex(int countryNo) const;
    // Shares per supported house head 1..20 (index 0 unused); latent shares apart.
    void sumTouryouShares(const CountryData& country, int (&sums)[21], int* latentShares) const;

    std::int32_t yamashiroCountryNo_ = 0;
    std::vector<CountryData> countryList_;
    std::vector<CountryPictData> countryPictList_;
    std::vector<HopNodeData> hopNodeList_;
    GSprite* countryImage_[kPictureSetNum][kCountryNoLimit] = {};
    GCharacterData* characterData_ = nullptr;
};
