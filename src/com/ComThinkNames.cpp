/*
 * Turns the numeric codes of the think rows into display text. Each of the four tables is indexed
 * directly by code, and the public functions at the end hand their table and its count to nameOf,
 * which checks the range. Every text begins with its own code, so an entry's position and its
 * printed number have to agree.
 */
#include "com/ComThinkNames.h"

#include <cstdio>
#include <iterator>

#include "data/ComPtnData.h"
#include "platform/SjLiteral.h"

namespace {

// The position is the code: 2 gives "02:勢力拡大". An entry put in the middle would shift the names of
// all later codes.
const char* const kThinkTypeText[] = {
    "00:無し"_sj,           "01:地盤を固める"_sj, "02:勢力拡大"_sj, "03:上洛を目指す"_sj,
    "04:京を守る"_sj,       "05:上洛状態"_sj,     "06:現状維持"_sj, "07:対決"_sj,
    "08:京を失った平氏"_sj, "09:藤原氏基本"_sj,   "10:中立気味"_sj,
};

// Codes 1 to 18 are the commands getThinkCommand returns, and 0 means that no row fired. 4 to 6
// are diplomacy, 7 to 11 concern the court, and 14 to 18 are further ways of raising an army
// besides 1.
const char* const kComCommandText[] = {
    "00:無し"_sj,
    "01:軍編成(挙兵)"_sj,
    "02:進軍"_sj,
    "03:軍の解散"_sj,
    "04:外交→同盟"_sj,
    "05:外交→同盟破棄"_sj,
    "06:外交→臣従"_sj,
    "07:朝廷→知行"_sj,
    "08:朝廷→公認"_sj,
    "09:朝廷→追討"_sj,
    "10:朝廷→幽閉"_sj,
    "11:朝廷→幽閉終了"_sj,
    "12:待機"_sj,
    "13:思考種別を変更"_sj,
    "14:軍に対する挙兵"_sj,
    "15:軍に対する挙兵(最短距離)"_sj,
    "16:山城防衛のカウンター軍"_sj,
    "17:軍に対する挙兵(海)"_sj,
    "18:国目標の挙兵(最短距離)"_sj,
};

// Codes 2 and 3 include equality, 4 and 5 do not.
const char* const kCompSignText[] = {
    "00:無し"_sj,       "01:等しい( == )"_sj,    "02:以上( >= )"_sj,
    "03:以下( <= )"_sj, "04:より大きい( > )"_sj, "05:より小さい( < )"_sj,
};

// For items 3 to 5, 29 and 30 the value 0 means all, and 1 upwards names one province or house
// head. Items 31 to 40 list the provinces dominated by house heads who meet a condition.
const char* const kConditionItemText[] = {
    "00:無し"_sj,
    "01:優勢国数"_sj,
    "02:過半数国数"_sj,
    "03:優勢国(0=全優勢国が対象/1～=特定国)"_sj,
    "04:過半数国(0=全過半数国が対象/1～=特定国)"_sj,
    "05:知行地(0=全知行国が対象/1～=特定国)"_sj,
    "06:知行地数"_sj,
    "07:優勢国数割合(％)"_sj,
    "08:過半数国数割合(％)"_sj,
    "09:威信"_sj,
    "10:勢力数(支持武士団の支配升目の総数)"_sj,
    "11:支持武士団数"_sj,
    "12:編成(挙兵)軍数"_sj,
    "13:朝廷評価(公認・朝敵)"_sj,
    "14:自武士団忠誠度平均"_sj,
    "15:自優勢国からの一定距離内にある国(リスト)"_sj,
    "16:軍の士気"_sj,
    "17:国内の支配率"_sj,
    "18:自勢力からみた友好度"_sj,
    "19:自国を目標にしている敵軍がいる"_sj,
    "20:自国を蹂躙した敵軍がいる"_sj,
    "21:自国を目標にしている軍と目標との距離"_sj,
    "22:山城の～マス以内に敵軍がいる"_sj,
    "23:指定国が自勢力の優勢国ではない"_sj,
    "24:兵数予想値／理想値＝％"_sj,
    "25:上洛命令が出ている"_sj,
    "26:上洛命令が出ていない"_sj,
    "27:公認されている"_sj,
    "28:公認されていない"_sj,
    "29:同盟している(0=全体/1～棟梁指定)"_sj,
    "30:同盟していない(0=全体/1～棟梁指定)"_sj,
    "31:朝敵になっている棟梁の優勢国のリストアップ"_sj,
    "32:朝敵ではない棟梁の優勢国のリストアップ"_sj,
    "33:公認されている棟梁の優勢国のリストアップ"_sj,
    "34:公認されていない棟梁の優勢国のリストアップ"_sj,
    "35:自勢力からの友好度該当棟梁の優勢国のリストアップ"_sj,
    "36:優勢国数が条件にあう棟梁の優勢国のリストアップ"_sj,
    "37:過半数国数が条件にあう棟梁の優勢国のリストアップ"_sj,
    "38:威信が条件にあう棟梁の優勢国のリストアップ"_sj,
    "39:勢力数が条件にあう棟梁の優勢国のリストアップ"_sj,
    "40:支持武士団数が条件にあう棟梁の優勢国のリストアップ"_sj,
    "41:兵実数期待値"_sj,
    "42:自国を目標にしている敵軍の兵数"_sj,
    "43:自国を目標にしている敵軍の平均士気"_sj,
};

// nameOf relies on these counts as its bounds; a count above the table's length would let it read
// past the end. Only the lengths are checked, not the order of the entries.
static_assert(std::size(kThinkTypeText) == kThinkTypeNum);
static_assert(std::size(kComCommandText) == kComCommandNum);
static_assert(std::size(kCompSignText) == kCompSignNum);
static_assert(std::size(kConditionItemText) == kConditionItemNum);

// The text of code in a table; a code outside it (from the think file, a
// save or a command that set it) shows as "??:<code>".
std::string nameOf(const char* const* table, int count, int code)
{
    if (code >= 0 && code < count) return table[code];
    char buf[24];
    std::snprintf(buf, sizeof buf, "??:%d", code);
    return buf;
}

} // namespace

std::string thinkTypeName(int code) { return nameOf(kThinkTypeText, kThinkTypeNum, code); }
std::string comCommandName(int code) { return nameOf(kComCommandText, kComCommandNum, code); }
std::string compSignName(int code) { return nameOf(kCompSignText, kCompSignNum, code); }
std::string conditionItemName(int code) { return nameOf(kConditionItemText, kConditionItemNum, code); }
