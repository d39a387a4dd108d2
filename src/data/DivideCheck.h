#pragma once
// The province division check of a new game: the band file's shares placed
// in each province against its number of shares, written to a result file
// and a list file (created anew). Failures are shown in "Error" boxes.
#include <string>

namespace plat {
class Window;
}
class GCountryTable;
class GCharacterData;

void chkDivideNum(const GCountryTable& countryTable, const GCharacterData& characterData, const std::string& resultPath,
                  const std::string& listPath, plat::Window* owner);
