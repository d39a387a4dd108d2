// The root's own operations on the world tables.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "data/DataText.h"
#include "data/DivideCheck.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"

namespace {

// One check file, created anew.
class CheckFile {
public:
    // Any earlier file is removed first because the open mode is the non-truncating one; otherwise
    // a shorter report could keep the tail of a longer old one.
    bool create(const std::string& path)
    {
        plat::removeFile(path);
        return file_.open(path, plat::File::Mode::WriteNoTrunc);
    }
    // A short write counts as a failure: the result is true only when the count written equals the
    // length of the text.
    bool write(const std::string& text)
    {
        long n = file_.write(text.data(), text.size());
        return n == static_cast<long>(text.size());
    }
    void close() { file_.close(); }

private:
    plat::File file_;
};

// snprintf cuts the text to fit the buffer and still terminates it, so one piece holds at most 511
// bytes. Strings must be passed as c_str(), since the arguments go on to a C variadic call.
template <typename... Args> std::string format(const char* fmt, Args... args)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

} // namespace

// Adds up initShare over the bands of each province and compares the sum with its divideNum.
// Details go to the list file; the result file gets a line for a province whose totals differ,
// then a closing verdict. A band fault is described in the list file alone, so the verdict can
// report a problem with no province line above it.
void chkDivideNum(const GCountryTable& countryTable, const GCharacterData& characterData, const std::string& resultPath,
                  const std::string& listPath, plat::Window* hwnd)
{
    CheckFile result, list;
    if (!result.create(resultPath)) {
        plat::showMessageBox(hwnd, "デバッグ結果ファイル「★debDivideChkResult.txt」の作成に失敗しました。"_sj, "Error");
        return;
    }
    if (!list.create(listPath)) {
        plat::showMessageBox(hwnd, "国の分割情報リスファイル「★debDivideCList.txt」の作成に失敗しました。"_sj, "Error");
        result.close();
        return;
    }
    // After a failed write to the list file the rest of that province's lines are skipped.
    bool listOk = true;
    auto writeList = [&](const std::string& text) {
        // Clearing the flag also limits the message box to one for each province.
        if (listOk && !list.write(text)) {
            listOk = false;
            plat::showMessageBox(hwnd, "国の分割情報リスファイルの書き込みに失敗しました。"_sj, "Error");
        }
    };

    bool problem = false;
    bool resultOk = true;
    for (int ci = 0; ci < countryTable.getCountryNum() && resultOk; ++ci) {
        const CountryData c = countryTable.getCountryDataByIndex(ci);
        if (c.countryNo <= 0) continue;
        const std::string countryName = fieldString(c.name);
        // Set again here so that the next province gives the list file another try.
        listOk = true;
        writeList(format("【%3d】≪%3d：%s国≫設定分割数=%d"_sj, ci, c.countryNo, countryName.c_str(), c.divideNum));
        writeList("\r\n");
        int sum = 0;
        for (int bi = 0; bi < characterData.getBushidanNum(); ++bi) {
            const BushidanData b = characterData.getBushidanDataByIndex(bi);
            if (b.bushidanNo <= 0 || b.homeCountry != c.countryNo) continue;
            std::string line = format("　　(%4d)≪%4d：武士団名：%s%s≫ "_sj, bi, b.bushidanNo,
                                      fieldString(b.familyName).c_str(), fieldString(b.givenName).c_str());
            if (b.initStatus == 1) {
                bool found = false;
                // Number and share must both match. With divideNum 10 and bands of share 4 and 6,
                // a slot holding 5 for the second band leaves it not found, so sum stays 4 and the
                // province is also reported as a mismatch.
                for (const CountryBushidanSlotData& slot : c.bushidanSlot)
                    if (slot.bushidanNo == b.bushidanNo && slot.share == b.initShare) found = true;
                if (found) {
                    line += format("支配数=%2d"_sj, b.initShare) + "\r\n";
                    sum += b.initShare;
                } else {
                    line += format("いるはずの武士団(支配数=%2d)が国情報に未設定\r\n"_sj, b.initShare);
                    problem = true;
                }
            } else {
                line += format("登場していない武士団(支配数=%2d)\r\n"_sj, b.initShare);
                problem = true;
            }
            writeList(line);
        }
        writeList(format("　　武士団の支配数合計：%3d\r\n"_sj, sum));
        writeList("\r\n");
        if (sum != c.divideNum) {
            problem = true;
            // The line end is written only if the text went through; a false result ends the outer
            // loop through its condition.
            resultOk = result.write(format("(%3d)【%3d：%s国】設定分割数=%d, 武士団支配数合計=%d"_sj, ci, c.countryNo,
                                           countryName.c_str(), c.divideNum, sum)) &&
                       result.write("\r\n");
            // After a failed write to the result file the rest of the check is skipped.
            if (!resultOk) plat::showMessageBox(hwnd, "デバッグ結果ファイルの書き込みに失敗しました。"_sj, "Error");
        }
    }
    // This is also tried after a failed write; problem was set before that write, so the verdict
    // is then the one reporting trouble.
    result.write(problem ? "\r\n■■何らかの問題が見つかりました。■■\r\n"_sj : "問題は見つかりませんでした。"_sj);
    result.close();
    list.close();
}

// Does nothing until both tables exist. With debugFileHere set the bare names are used, relative
// to the working directory; otherwise the files go under envPath.
void GGame::chkDivideNumInCountry()
{
    if (!countryTable || !characterData) return;
    const char* resultName = "★debDivideChkResult.txt"_sj;
    const char* listName = "★debDivideCList.txt"_sj;
    const std::string resultPath = debugFileHere ? std::string(resultName) : envPath + "\\" + resultName;
    const std::string listPath = debugFileHere ? std::string(listName) : envPath + "\\" + listName;

    chkDivideNum(*countryTable, *characterData, resultPath, listPath, hwnd);
}
