#pragma once
// The fixed button layout table, looked up by GSceneBase::setButton.
#include "ui/ButtonLayoutData.h"

inline constexpr int kButtonLayoutCount = 111;
extern const ButtonLayoutData buttonLayoutTable[kButtonLayoutCount];
