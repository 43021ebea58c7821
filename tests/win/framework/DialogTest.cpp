// The framework's modal dialog: its own loop, pre-translation and end results.
#include "framework/Dialog.h"

#include <gtest/gtest.h>

#include <vector>

namespace kdtest {
namespace {

// The tests reach this template's IDOK and IDCANCEL controls through GetDlgItem, so the dialog
// resource with this ID has to carry both buttons.
constexpr UINT kTemplate = 300;
// A message of the test's own above WM_APP, so no system or control message shares its value; only
// PreTranslateMessage below acts on it.
constexpr UINT kPing = WM_APP + 1;

class ScriptedDialog : public kd::CDialog {
public:
  // Each plan ends the modal run by a different path; EndResultsByPath pairs each one with the
  // result DoModal must give.
  enum class Plan { EndInInit, EndOnPreTranslatedMessage, PressCancel, PressOk };
  explicit ScriptedDialog(Plan plan) : CDialog(kTemplate), plan_(plan) {}

  int pretranslatedPings = 0;
  bool sawPingInProcedure = false;

protected:
  BOOL OnInitDialog() override {
    switch (plan_) {
      // Ends the dialog before OnInitDialog has returned, so DoModal must give 5 without the loop
      // ever handling a message.
      case Plan::EndInInit: EndDialog(5); break;
      // Posted rather than sent, so the ping goes through the dialog's own loop, where
      // PreTranslateMessage gets it before any dispatch.
      case Plan::EndOnPreTranslatedMessage: PostMessageW(m_hWnd, kPing, 0, 0); break;
      // BM_CLICK makes the Cancel button report its click to the dialog, so the run ends through
      // the button's own notification with IDCANCEL.
      case Plan::PressCancel: PostMessageW(GetDlgItem(m_hWnd, IDCANCEL), BM_CLICK, 0, 0); break;
      // A WM_COMMAND built by hand, as if the OK button had been clicked; no button takes part in
      // it.
      case Plan::PressOk: PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); break;
    }
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    // Every other message returns FALSE and takes the usual path into the dialog procedure.
    if (msg->message != kPing) return FALSE;
    ++pretranslatedPings;
    EndDialog(7);
    return TRUE;  // consumed: the dialog procedure must not see it
  }
  bool OnMessage(UINT msg, WPARAM, LPARAM, LRESULT&) override {
    // Returning false leaves the message to the default handling; the flag only records that the
    // ping got this far.
    if (msg == kPing) sawPingInProcedure = true;
    return false;
  }

private:
  const Plan plan_;
};

TEST(CDialog, EndResultsByPath) {
  struct Case {
    ScriptedDialog::Plan plan;
    INT_PTR result;
  } cases[] = {
      {ScriptedDialog::Plan::EndInInit, 5},
      {ScriptedDialog::Plan::EndOnPreTranslatedMessage, 7},
      {ScriptedDialog::Plan::PressCancel, IDCANCEL},
      {ScriptedDialog::Plan::PressOk, IDOK},
  };
  for (const Case& c : cases) {
    ScriptedDialog dialog(c.plan);
    EXPECT_EQ(dialog.DoModal(), c.result) << static_cast<int>(c.plan);
    // DoModal has to destroy the window before it returns, whichever path ended the run.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window is gone after the modal run";
  }
}

TEST(CDialog, PreTranslatedMessagesDoNotReachTheDialogProcedure) {
  ScriptedDialog dialog(ScriptedDialog::Plan::EndOnPreTranslatedMessage);
  ASSERT_EQ(dialog.DoModal(), 7);
  EXPECT_EQ(dialog.pretranslatedPings, 1);
  EXPECT_FALSE(dialog.sawPingInProcedure);
}

// The focus cues stay hidden until a key moves the focus, as the dialog manager has it on
// Windows; Wine's leaves that to the program.
class KeyedDialog : public kd::CDialog {
public:
  explicit KeyedDialog(WPARAM key) : CDialog(kTemplate), key_(key) {}
  std::vector<bool> focusHidden;  // at the start, after the key

protected:
  BOOL OnInitDialog() override {
    Record();
    // The key goes to the OK button before the ping. Posted messages leave the queue in order, so
    // the second Record runs after the key was handled.
    PostMessageW(GetDlgItem(m_hWnd, IDOK), WM_KEYDOWN, key_, 0);
    PostMessageW(m_hWnd, kPing, 0, 0);
    return TRUE;
  }
  bool OnMessage(UINT msg, WPARAM, LPARAM, LRESULT&) override {
    if (msg != kPing) return false;
    Record();
    EndDialog(1);
    return true;
  }

private:
  // WM_QUERYUISTATE answers with the UISF_ flags, and UISF_HIDEFOCUS is set while the focus
  // rectangle is hidden.
  void Record() { focusHidden.push_back((SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0); }
  const WPARAM key_;
};

TEST(CDialog, FocusCuesShowOnceAKeyMovesTheFocus) {
  struct Case {
    WPARAM key;
    bool hiddenAfter;
  } cases[] = {{'A', true}, {VK_TAB, false}, {VK_RIGHT, false}, {VK_UP, false}};
  for (const Case& c : cases) {
    KeyedDialog dialog(c.key);
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.focusHidden, (std::vector<bool>{true, c.hiddenAfter})) << "key " << c.key;
  }
}

TEST(CDialog, AMissingTemplateFailsWithMinusOne) {
  class Missing : public kd::CDialog {
  public:
    // No resource has this ID, so creating the dialog fails.
    Missing() : CDialog(9999) {}
  } dialog;
  EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
}  // namespace kdtest
