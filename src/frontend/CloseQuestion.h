#pragma once
// The window's close request as the front-end screens serve it: the question
// "ゲームを終了します。" / "よろしいですか？" in the one message box.

// The question opens while a request is pending. Returns -1 with no request,
// 2 while the question is open and unanswered (the screen does nothing else),
// 0 when it is answered to quit, 1 when declined (the request is cleared).
int calcCloseQuestion(bool click);

// The question is open (its box must be drawn).
bool closeQuestionOpen();
