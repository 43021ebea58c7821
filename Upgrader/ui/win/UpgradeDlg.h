#pragma once
// The launcher's main window: a borderless, skinned dialog with the banner browser, the
// language selector, the Homepage and Register links, Exit and Game Start. Its outline follows
// the background's non-magenta pixels, and the player drags it by the background.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/Image.h"
#include "framework/ScopedGdiObject.h"
#include "net/win/AuthServer.h"
#include "start/LaunchState.h"
#include "start/WindowNext.h"
#include "start/win/StartFlow.h"
#include "ui/DialogTemplate.h"
#include "ui/WebEndpoints.h"
#include "ui/skin/SkinScale.h"
#include "ui/skin/win/ButtonST.h"
#include "ui/skin/win/KarduneCombo.h"
#include "ui/win/WebBrowser2.h"

namespace kd {

// What the start-up hands the main window.
struct MainWindowContext {
  const LaunchState* launch = nullptr;  // borrowed: the application object's, lives for the run
  WebEndpoints web;
  std::string launcherFolder;  // becomes the current directory; the start flow's folder
  int maintenance = 0;         // handed to the start flow: 1, Game Start does nothing
};

}  // namespace kd

class CUpgradeDlg : public kd::CDialog {
public:
  explicit CUpgradeDlg(kd::MainWindowContext context, HWND parent = nullptr);
  ~CUpgradeDlg() override;

  // Loads ahead, on the calling thread, the libraries that the window's creation loads first,
  // for a caller that has time to spare before it creates the window.
  static void LoadLibrariesAhead();

  // Part of the language choice and the links, for the window and for tests.
  std::optional<std::string> GetSelectedLanguage() const;
  std::string GetSetLanguageAddress() const;
  std::string GetSignUpAddress() const;
  void NavigateBanner(std::optional<std::string_view> code);

  // A start reply of the auth server; the start flow acts on it and the window follows.
  void OnStartReply(const kd::net::CMsge& reply);
  // The window's auth server connection; the launcher itself never opens it.
  kd::net::CAuthServer& AuthServer() { return m_authServer; }

protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}      // Enter never ends the window by itself
  void OnCancel() override {}  // Escape and close requests leave the window open
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  bool OnPaint() override;
  bool OnCommand(UINT id, UINT code, HWND control) override;
  bool OnLButtonDown(UINT keys, POINT client) override;
  HICON OnQueryDragIcon() override { return m_hIcon.Get(); }
  bool OnDpiChanged(UINT dpi, const RECT& suggested) override;
  const DLGTEMPLATE* TemplateInMemory() override;
  void OnIdle() override;

private:
  void BindControls();
  void SetModuleFolderCurrent();
  // Loads the controls' art when `load` (once, at initialisation), then scales and places them.
  void PlaceSkin(bool load);
  void FillLanguageList();
  void OnLanguageChanged();
  void UpdateLinkTargets();
  void InstallHooks();
  void ShapeWindow();
  // Draws the whole skin at `scale` from now on: art, places, sizes, outline and fonts. The
  // art is resampled here, once per scale; at the identity the loaded art is drawn as it is.
  void ApplyScale(kd::skin::SkinScale scale);
  void ScaleBackground();
  void ScaleLanguageBox();
  void SetLanguageBoxFont(bool systemSized);
  RECT TemplatePlaceOfBanner() const;
  // What the first frame does not need: the banner's host and browser control, and its first
  // page. Runs once, as soon as the first frame is on the screen, or earlier when a command
  // comes first.
  void RunPendingFillIn();
  void ConfirmExit();
  void OnGameStart();
  // Ends the window, or not, as the start flow says.
  void Follow(kd::WindowNext next);

  static LRESULT CALLBACK UpgradeDlgWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wp, LPARAM lp);

  const kd::MainWindowContext m_context;
  // The template the window is created from, without the banner's host, and that host's own
  // description; none when the resource's template is used as it is.
  std::vector<std::uint8_t> m_template;
  std::optional<kd::TemplateControl> m_bannerHost;
  struct FillIn {
    bool pending = false;
    bool navigate = false;                  // false when initialisation stopped early
    RECT bannerPlace{};                     // client pixels
    std::optional<std::string> code;        // the language selected when the window initialised
    bool painted = false;                   // set by the first paint of the shown window, not by init
  } m_fillIn;
  kd::CWebBrowser2 m_ctlBanner;
  kd::CButtonST m_btnGameStart;
  kd::CButtonST m_btnExit;
  kd::CButtonST m_btnHomepage;
  kd::CButtonST m_btnRegister;
  kd::CKarduneCombo m_cboLanguage;
  // The skin's scale; the background's and the label's loaded art, and their copies at the scale
  // (empty at the identity). m_nBackgroundWidth and m_nBackgroundHeight are the drawn size.
  kd::skin::SkinScale m_scale;
  kd::ScopedBitmap m_bmpBackground;
  kd::ScopedBitmap m_bmpScaledBackground;
  kd::skin::Size m_backgroundSize;
  int m_nBackgroundWidth = 0;
  int m_nBackgroundHeight = 0;
  kd::CImage m_imgLanguageSelection;
  kd::CImage m_imgScaledLanguageSelection;
  // The language box's font at the scale, when the dialog's own is not.
  kd::ScopedFont m_scaledFont;
  bool m_bLanguageFaceSized = false;  // the box's face height has been set by the window
  kd::ScopedIcon m_hIcon;
  kd::ScopedIcon m_hSmallIcon;
  // What Game Start and a start reply do; the window only shows and follows.
  kd::CStartFlow m_startFlow;
  // Owned for the window's life and never opened by the launcher itself.
  kd::net::CAuthServer m_authServer;
};

// The one main window while it exists; null before it is constructed and after it is gone.
extern CUpgradeDlg* g_pUpgradeDlg;
