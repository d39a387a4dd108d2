/*
 * Runs the quit question through two fields of pGame: closeReq marks a pending request,
 * closeReqState 2 an open box.
 */
#include "frontend/CloseQuestion.h"

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

int calcCloseQuestion(bool click)
{
    if (!pGame || !pGame->closeReq) return -1;
    if (pGame->closeReqState != 2) {
        GMessageBox::open("ゲームを終了します。"_sj, "よろしいですか？"_sj, nullptr, MSGBOX_TWO_BUTTONS);
        pGame->closeReqState = 2;
        return 2;
    }
    const int answer = GMessageBox::calc(click);
    if (answer < 0) return 2;
    // An answer of 0 leaves both fields set; declining clears them so that a later request opens a
    // new box.
    if (answer == 1) {
        pGame->closeReq = 0;
        pGame->closeReqState = 0;
    }
    return answer;
}

bool closeQuestionOpen() { return pGame && pGame->closeReq && pGame->closeReqState == 2; }
