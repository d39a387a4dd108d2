/*
 * Picks the help text through nested switches on group, sub and kind, and hands out pointers in
 * the caller's array, which must have room for three.
 */
#include "ui/CommandHelp.h"

#include "platform/SjLiteral.h"

bool commandHelpLines(int group, int sub, int kind, const char* lines[3])
{
    // Cleared first, so a false return never leaves lines from an earlier call.
    lines[0] = lines[1] = lines[2] = nullptr;
    auto set = [&](const char* a, const char* b, const char* c) {
        lines[0] = a;
        lines[1] = b;
        lines[2] = c;
        return true;
    };
    // Group 0 goes by sub alone; kind is ignored.
    if (group == 0) {
        // The court's requests of the turn events.
        switch (sub) {
        case 100:
            return set("受けると追討相手は朝敵となり朝敵への動員効果が上がります。"_sj,
                       "ただし、半年内に追討相手と合戦しないと威信が低下します。"_sj, "断ると威信が低下します。"_sj);
        case 103:
            return set("受けると「公認」になり、威信が上昇します。"_sj,
                       "ただし、１年内に達成しない場合は威信が低下します。"_sj, "断ると威信が低下します。"_sj);
        case 109:
        case 112:
            return set("受けると１回行動が休みになります。"_sj, "断ると威信が低下します。"_sj, nullptr);
        default:
            return false;
        }
    }
    // These three groups share the same texts; from here on the group makes no difference.
    if (group != 1 && group != 3 && group != 4) return false;
    if (sub == 0) {
        switch (kind) {
        case 1:
            return set("侵攻目標国を選択してください。"_sj, nullptr, nullptr);
        case 9:
            return set("軍編成する国を選択してください。"_sj, "自勢力が優勢な国しか選択できません。"_sj, nullptr);
        case 11:
            return set("動員する国を選択してください。自勢力がいる国が選択できます。"_sj,
                       "友好度が高く距離が近いほど兵が集まりやすくなります。"_sj,
                       "短期間に何度も動員した国は友好度が低下します(顔アイコンで表示)。"_sj);
        default:
            return false;
        }
    }
    // The meaning of kind depends on sub: kind 1 asks for the invasion target under sub 0, but for
    // the marching destination here.
    if (sub == 1) {
        switch (kind) {
        case 0:
            return set("進軍させたい軍団のいる国を選択してください。"_sj, nullptr, nullptr);
        case 1:
            return set("進軍先の国を選択してください。"_sj, "敵軍と隣接している場合はその国しか進軍できません。"_sj,
                       "進軍させると武士団の士気が低下していきます。"_sj);
        default:
            return false;
        }
    }
    return false;
}
