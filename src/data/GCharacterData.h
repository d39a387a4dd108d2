#pragma once
// The people tables: warrior bands, house heads and armies, the numbers of the
// notable houses found by name at a scenario load, and the player's pictures
// with a one-slot face cache. Callers work on copies.
#include <cstdint>
#include <span>
#include <vector>

#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/TouryouData.h"

class GCountryTable;
class GSprite;

class GCharacterData : public GSceneBase {
public:
    explicit GCharacterData(GGame* game);
    ~GCharacterData() override;
    void release();

    // The province table the rules read; the root's when not set.
    void setCountryTable(GCountryTable* table) { countryTable_ = table; }
    GCountryTable* countryTable() const;

    // ---- bands
    bool loadBushidanData(int scenarioNo);
    // The same over the file's contents (the file exists).
    bool loadBushidanFile(std::span<const std::uint8_t> bytes);
    BushidanData getBushidanData(int bushidanNo) const;
    void setBushidanData(int bushidanNo, const BushidanData& data);
    BushidanData getBushidanDataByIndex(int index) const;
    void setBushidanDataByIndex(int index, const BushidanData& data);
    void setBushidanList(std::vector<BushidanData> list);
    int getBushidanNum() const { return static_cast<int>(bushidanList_.size()); }
    const std::vector<BushidanData>& bushidanList() const { return bushidanList_; }
    int getTouryouBushidanNum(int bossNo) const;
    // The heir who takes over a band whose general died: its successor's
    // record when that is another band waiting off stage (status 0); a
    // record numbered 0 when there is none.
    BushidanData usableSuccessor(const BushidanData& band) const;

    // ---- pictures
    GSprite* getGeneFaceSprite(int pictureNo);
    void loadPlayerTouryouImages();
    GSprite* getPlayerFaceSprite() const { return playerFace; }
    GSprite* getPlayerLordNamePanelSprite() const { return playerNamePanel; }

    // ---- house heads
    bool loadTouryouData(int scenarioNo);
    // The same over the file's contents (the file exists). selectRow is the
    // running scenario's row of 20 entries of the progress table, or null.
    bool loadTouryouFile(std::span<const std::uint8_t> bytes, std::int32_t* selectRow);
    TouryouData getTouryouData(int bossNo) const;
    void setTouryouData(int bossNo, const TouryouData& data);
    int getTouryouNoByIndex(int index) const;
    TouryouData getTouryouDataByIndex(int index) const;
    void setTouryouDataByIndex(int index, const TouryouData& data);
    void setTouryouList(std::vector<TouryouData> list);
    int getTouryouNum() const { return static_cast<int>(touryouList_.size()); }
    const std::vector<TouryouData>& touryouList() const { return touryouList_; }
    int getTouryouBushidanNo(int bossNo) const;
    BushidanData getTouryouBushidanData(int bossNo) const;
    int getTouryouCorpsNum(int bossNo, bool onlyUnmoved) const;

    // ---- relations
    int getTouryouRelation(int a, int b) const;
    void setTouryouRelation(int a, int b, int code);
    void setTouryouAlly(int a, int b) { setTouryouRelation(a, b, kRelationAlly); }
    void clearTouryouRelation(int a, int b) { setTouryouRelation(a, b, kRelationNone); }
    void setTouryouVassal(int a, int b) { setTouryouRelation(a, b, kRelationVassal); }
    bool chkTouryouIsVassal(int a) const;

    // ---- court and turn state
    int getTouryouPursuitTarget(int bossNo) const;
    void setTouryouPursuitTarget(int bossNo, int target);
    void setTouryouPursuitTargetByIndex(int index, int target);
    int getTouryouPursuitTurn(int bossNo) const;
    void setTouryouPursuitTurn(int bossNo, int turns);
    void setTouryouPursuitTurnByIndex(int index, int turns);
    int getTouryouSummonsTurn(int bossNo) const;
    void setTouryouSummonsTurn(int bossNo, int turns);
    void setTouryouSummonsTurnByIndex(int index, int turns);
    int getTouryouRestFlag(int bossNo) const;
    void setTouryouRestFlag(int bossNo, int value);
    void setTouryouCourtEnemy(int bossNo, bool on);
    void setTouryouRecognition(int bossNo, bool on);

    // ---- prestige, life and provinces
    int getTouryouPrestige(int bossNo) const;
    static int calcTouryouPrestige(const TouryouData& data);
    void addTouryouBasePrestige(int bossNo, int delta);
    void addTouryouTempPrestige(int bossNo, int delta);
    void calcTempPrestigeDecay();
    void calcTouryouTempPrestigeDecay(const TouryouData& data);
    bool chkTouryouAlive(int bossNo) const;
    static bool chkTouryouDataAlive(const TouryouData& data) { return data.status < 2; }
    int getTouryouDominantCountryNum(int bossNo) const;
    int calcTouryouDominantCountryNum(int bossNo) const { return getTouryouDominantCountryNum(bossNo); }
    int getTouryouVassalDominantCountryNum(int bossNo) const;
    // Allegiance shifts, measured from a reference province (below 1: the
    // capital). Each tests every band in table order, one draw per band that
    // takes part, changes the winners after the whole table and answers how
    // many changed. A house outside 1..20 changes nothing and draws nothing.
    // Bands of the house leave it and turn neutral.
    int procBushidanDefect(int bossNo, int countryNo);
    // Neutral bands near the house's provinces start supporting it; halve
    // halves their chance.
    int procNeutralBushidanSupport(int bossNo, int countryNo, int halve);
    // Latent bands of the house come out of hiding.
    int procLatentBushidanActivate(int bossNo, int countryNo);
    // The chance test of one band; a winner goes to workBushidanList. The
    // hop list must be built from the reference province.
    bool chkNeutralBushidanSupport(int bossNo, BushidanData band, int halve);
    void chkBushidanDefect(int bossNo, BushidanData band);
    void chkLatentBushidanActivate(int bossNo, BushidanData band);
    int getTouryouMajorityCountryNum(int bossNo) const;
    void chkTouryouFall(int bossNo);

    // ---- armies (army number n is element n-1)
    int getCorpsNum() const { return static_cast<int>(corpsList_.size()); }
    CorpsData getCorpsDataByIndex(int index) const;
    void setCorpsDataByIndex(int index, const CorpsData& data);
    std::vector<CorpsData> getCorpsList() const { return corpsList_; }
    // The armies themselves, for draws that look at every army every frame.
    const std::vector<CorpsData>& corpsList() const { return corpsList_; }
    void setCorpsList(std::vector<CorpsData> list);
    void setCorpsCountryNo(int index, int countryNo);
    void addCorps(const CorpsData& data);
    void removeCorps(int corpsNo);
    void clearCorpsList() { corpsList_.clear(); }
    void chkTargetLostCorps();

    // The holder of the capital as the house-head rules see it:
    // yamashiroHoldTouryou, unless the debug switches force a house above 0.
    int getCapitalHolder() const;

    // ---- the notable numbers (saved in this order)
    std::int32_t fuyutsuguTouryouNo = 0;
    std::int32_t heikeTouryouNo = 0;
    std::int32_t fujiwaraTouryouNo = 0;
    std::int32_t akitsuraTouryouNo = 0;
    std::int32_t takedaTouryouNo = 0;
    std::int32_t nittaTouryouNo = 0;
    std::int32_t satakeTouryouNo = 0;
    std::int32_t kasumitsunaTouryouNo = 0;
    std::int32_t shinguTouryouNo = 0;
    std::int32_t yamamotoTouryouNo = 0;
    std::int32_t shidaTouryouNo = 0;
    std::int32_t tadaTouryouNo = 0;
    std::int32_t joTouryouNo = 0;
    std::int32_t ogataTouryouNo = 0;
    std::int32_t takamaruTouryouNo = 0;
    std::int32_t takamaruBushidanNo = 0;

    // Bytes its record lists hold.
    std::int64_t heldBytes() const;

    // Scratch band table of the allegiance shifts.
    std::vector<BushidanData> workBushidanList;

    std::int32_t cachedFaceNo = 0;
    GSprite* playerFace = nullptr;
    GSprite* playerNamePanel = nullptr;
    GSprite* cachedFace = nullptr;

private:
    int findBushidanIndex(int bushidanNo) const;
    int findTouryouIndex(int bossNo) const;
    void noteNotableTouryou(const TouryouData& data);
    void buildInitialRelations();
    void applySelectTable(std::int32_t* selectRow);
    bool chkSlotHostile(int bushidanNo, int owner) const;
    // The shifts' shared parts: the scratch emptied and the hop list built
    // (false: nothing to test); the collected changes applied.
    bool beginBushidanShift(int bossNo, int countryNo);
    template <class Change> int endBushidanShift(Change change);
    int getBushidanHop(const BushidanData& band) const;
    int getBushidanPlace(int bossNo, int countryNo) const;
    bool chkBushidanCommands(int bushidanNo) const;

    std::vector<CorpsData> corpsList_;
    std::vector<BushidanData> bushidanList_;
    // Band number -> first index with it (-1 none), rebuilt after a change of
    // numbers: change bushidanList_ only through the band setters.
    mutable std::vector<int> bushidanIndex_;
    mutable bool bushidanIndexDirty_ = true;
    std::vector<TouryouData> touryouList_;
    GCountryTable* countryTable_ = nullptr;
};
