#include "ui/win/UpgradeDlg.h"

#include <algorithm>
#include <array>
#include <span>

#include "framework/DialogDpi.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "net/win/NotificationReader.h"
#include "res/resource.h"
#include "framework/ControlContainer.h"
#include "ui/BannerAddress.h"
#include "ui/LanguageAddresses.h"
#include "ui/SkinMessages.h"
#include "ui/skin/win/DisplayScale.h"
#include "ui/skin/win/RegionCreator.h"
#include "ui/skin/win/ScaledArt.h"
#include "ui/win/LanguageFiles.h"
#include "ui/win/PngResource.h"
#include "ui/win/ScaledLayout.h"
#include "ui/win/SkinLayout.h"

CUpgradeDlg* g_pUpgradeDlg = nullptr;

namespace {

constexpr const char* kConfirmExitText = "Do you want to quit Kardune?";

// Beside the framework's routing (the dialog's own loop and its dialog procedure) the window
// keeps two catches that do not depend on which loop dispatches a message, nor for which window
// it is: the replacement window procedure takes the auth notifications before the dialog manager
// and the framework, and releases each block once, also when a nested loop (a message box's)
// dispatches it; the thread mouse hook swallows right-clicks for every window of the thread,
// the browser control's own child windows included, which no dialog procedure sees. Neither is
// removed when the window ends.
WNDPROC g_prevUpgradeDlgProc = nullptr;
HHOOK g_mouseHook = nullptr;

// An empty launch state, for a window given none: the launcher as started without arguments.
const kd::LaunchState kNoLaunchState{};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Top, left, right and bottom bands of a width x height face that together cover all of it but
// `hole`, cut from the hole's own edges (clipped to the face). Empty bands have no area.
std::array<RECT, 4> BandsAround(const RECT& hole, int width, int height) {
  const int left = std::clamp<int>(hole.left, 0, width);
  const int right = std::clamp<int>(hole.right, left, width);
  const int top = std::clamp<int>(hole.top, 0, height);
  const int bottom = std::clamp<int>(hole.bottom, top, height);
  return {{{0, 0, width, top}, {0, top, left, bottom}, {right, top, width, bottom}, {0, bottom, width, height}}};
}

HICON LoadAppIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(kd::AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
}

}  // namespace

CUpgradeDlg::CUpgradeDlg(kd::MainWindowContext context, HWND parent)
    : kd::CDialog(IDD_UPGRADER_DIALOG, parent),
      m_context(std::move(context)),
      m_cboLanguage(kd::LoadPngResource),
      m_hIcon(LoadAppIcon(GetSystemMetrics(SM_CXICON))),
      m_hSmallIcon(LoadAppIcon(GetSystemMetrics(SM_CXSMICON))),
      m_startFlow(m_context.launch ? *m_context.launch : kNoLaunchState, m_context.launcherFolder,
                  m_context.maintenance) {
  g_pUpgradeDlg = this;
}

void CUpgradeDlg::LoadLibrariesAhead() {
  // The common controls that the application's manifest names (version 6, whose classes the
  // buttons and the list are): the first thing the window's creation waits for. Loaded from the
  // system folder or, as the manifest redirects the name, its side-by-side copy; kept for the
  // process, as the window's creation would keep them.
  (void)LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

CUpgradeDlg::~CUpgradeDlg() {
  // The window procedure reaches the dialog through this pointer: never leave it dangling.
  if (g_pUpgradeDlg == this) g_pUpgradeDlg = nullptr;
}

BOOL CUpgradeDlg::OnInitDialog() {
  BindControls();
  SetModuleFolderCurrent();
  SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon.Get()));
  SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon.Get()));

  m_bmpBackground.Reset(LoadBitmapW(kd::AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_BG)));
  if (!m_bmpBackground) {
    // The window stays open in its template layout; nothing more is set up. The banner's host
    // still comes, at its template place, but loads no page.
    kd::AfxMessageBox(kd::msg::kBackgroundMissing, MB_OK | MB_ICONERROR);
    m_fillIn = FillIn{true, false, TemplatePlaceOfBanner(), std::nullopt, false};
    return TRUE;
  }
  BITMAP bm{};
  GetObjectW(m_bmpBackground.Get(), sizeof(bm), &bm);
  m_backgroundSize = {bm.bmWidth, bm.bmHeight};
  kd::LoadPngResource(IDB_LANGUAGE_SELECTION, m_imgLanguageSelection);

  // The skin takes the scale of the display the window opens on; the system is kept from
  // rescaling it on its own when the window moves to another.
  kd::KeepDialogLayoutOnDpiChange(m_hWnd);
  RECT opening{};
  GetWindowRect(m_hWnd, &opening);
  m_scale = kd::ScaleForMonitor(kd::WindowDpi(m_hWnd), m_backgroundSize, opening);
  ScaleBackground();
  PlaceSkin(true);
  FillLanguageList();
  UpdateLinkTargets();
  InstallHooks();
  ShapeWindow();
  SetWindowTextA(m_hWnd, "Kardune");
  // A banner created with the window (from a template that could not be edited) is placed now;
  // otherwise it is created in its place right after the first paint, with its first page.
  const RECT banner = kd::skin::Scaled(kd::skin::kBanner, m_scale);
  if (HWND host = m_ctlBanner.GetSafeHwnd()) {
    SetWindowPos(host, nullptr, banner.left, banner.top, Width(banner), Height(banner), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_fillIn = FillIn{true, true, banner, GetSelectedLanguage(), false};
  // Brought to the front, centred, then an ordinary window again.
  SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  CenterWindow();
  SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

const DLGTEMPLATE* CUpgradeDlg::TemplateInMemory() {
  // The window is created without the banner's host: the browser control in it, and COM, which
  // the control needs, are the costliest part of the window and no part of its first frame.
  HMODULE module = kd::AfxGetResourceHandle();
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(TemplateId()), MAKEINTRESOURCEW(5));  // RT_DIALOG
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = info ? SizeofResource(module, info) : 0;
  std::optional<kd::TemplateWithoutControl> edited;
  if (bytes && size) edited = kd::TakeControlOut(std::span(static_cast<const std::uint8_t*>(bytes), size), IDC_BANNER);
  if (!edited) {
    // The template as it is, banner and all: its host class must exist before the window does.
    m_bannerHost.reset();
    kd::AfxEnableControlContainer();
    return nullptr;
  }
  m_template = std::move(edited->bytes);
  m_bannerHost = std::move(edited->control);
  return reinterpret_cast<const DLGTEMPLATE*>(m_template.data());
}

RECT CUpgradeDlg::TemplatePlaceOfBanner() const {
  RECT place{};
  if (!m_bannerHost) return place;
  place = {m_bannerHost->x, m_bannerHost->y, m_bannerHost->x + m_bannerHost->cx, m_bannerHost->y + m_bannerHost->cy};
  MapDialogRect(m_hWnd, &place);
  return place;
}

void CUpgradeDlg::RunPendingFillIn() {
  if (!m_fillIn.pending) return;
  m_fillIn.pending = false;
  if (m_bannerHost && !m_ctlBanner.GetSafeHwnd()) m_ctlBanner.Create(m_hWnd, *m_bannerHost, m_fillIn.bannerPlace);
  if (m_fillIn.navigate) NavigateBanner(m_fillIn.code);
}

void CUpgradeDlg::BindControls() {
  m_ctlBanner.Attach(GetDlgItem(m_hWnd, IDC_BANNER));
  m_btnGameStart.SubclassDlgItem(IDC_GAMESTART, m_hWnd);
  m_btnExit.SubclassDlgItem(IDC_EXIT, m_hWnd);
  m_btnHomepage.SubclassDlgItem(IDC_HOMEPAGE, m_hWnd);
  m_btnRegister.SubclassDlgItem(IDC_REGISTER, m_hWnd);
  m_cboLanguage.SubclassDlgItem(IDC_LANGUAGE, m_hWnd);
}

void CUpgradeDlg::SetModuleFolderCurrent() {
  // The language files are found relative to the launcher's folder.
  if (!m_context.launcherFolder.empty()) SetCurrentDirectoryA(m_context.launcherFolder.c_str());
}

void CUpgradeDlg::PlaceSkin(bool load) {
  for (const kd::skin::ButtonLayout& layout : kd::skin::kButtons) {
    kd::CButtonST& button = layout.id == IDC_EXIT        ? m_btnExit
                            : layout.id == IDC_GAMESTART ? m_btnGameStart
                            : layout.id == IDC_HOMEPAGE  ? m_btnHomepage
                                                         : m_btnRegister;
    button.SetScale(m_scale);
    if (load) button.SetFaceBitmaps(layout.normal, layout.hover, layout.pressed, kd::CButtonST::kNoBitmap);
    const POINT place = kd::skin::Scaled(POINT{layout.x, layout.y}, m_scale);
    button.PlaceButton(place.x, place.y);
  }
  const RECT combo = kd::skin::Scaled(kd::skin::kLanguageCombo, m_scale);
  MoveWindow(m_cboLanguage.GetSafeHwnd(), combo.left, combo.top, Width(combo), Height(combo), FALSE);
  m_cboLanguage.SetScale(m_scale);
  if (load) {
    for (const kd::skin::ComboFace& face : kd::skin::kComboFaces) m_cboLanguage.SetFaceImage(face.slot, face.png);
  }
  ScaleLanguageBox();
}

void CUpgradeDlg::ScaleBackground() {
  m_bmpScaledBackground.Reset();
  m_imgScaledLanguageSelection.Destroy();
  kd::skin::Size drawn = m_backgroundSize;
  if (!m_scale.IsIdentity()) {
    m_bmpScaledBackground =
        kd::ScaleKeyedBitmap(m_bmpBackground.Get(), m_scale, kd::skin::kOutlineKey, kd::skin::kOutlineKey16);
    if (m_bmpScaledBackground) {
      drawn = m_scale.Of(m_backgroundSize);
      if (!m_imgLanguageSelection.IsNull()) kd::ScaleImage(m_imgLanguageSelection, m_scale, m_imgScaledLanguageSelection);
    } else {
      m_scale = kd::skin::SkinScale();  // the art cannot be scaled: the whole skin stays at its own size
    }
  }
  m_nBackgroundWidth = drawn.width;
  m_nBackgroundHeight = drawn.height;
}

void CUpgradeDlg::ScaleLanguageBox() {
  if (!m_cboLanguage.GetSafeHwnd()) return;
  const bool systemSized = m_scale.Dpi() == kd::SystemDpi();
  SetLanguageBoxFont(systemSized);
  // At 96 DPI the box's face is as high as a list row, as the system makes it there (left as
  // it is until another scale). Elsewhere the system's choice follows the font, which grows
  // faster than the art: the box is given its 96-DPI height, edges included, at the scale.
  if (!systemSized || !m_scale.IsIdentity() || m_bLanguageFaceSized) {
    const int edges = m_cboLanguage.EdgeHeight();
    m_cboLanguage.SetFaceHeight(m_scale.Length(kd::CKarduneCombo::kItemHeight + edges) - edges);
    m_bLanguageFaceSized = true;
  }
}

void CUpgradeDlg::SetLanguageBoxFont(bool systemSized) {
  HWND combo = m_cboLanguage.GetSafeHwnd();
  const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
  if (systemSized) {
    // The system sized the dialog's font for this very scale.
    if (!m_scaledFont) return;
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
    m_scaledFont.Reset();
    return;
  }
  // The template's font at the skin's scale, not at the system's: the box's text stays on its face.
  LOGFONTW font{};
  if (!dialogFont || !GetObjectW(dialogFont, sizeof(font), &font)) return;
  font.lfHeight = m_scale.FontHeight(kd::skin::kFontPoints);
  kd::ScopedFont scaled(CreateFontIndirectW(&font));
  if (!scaled) return;
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(scaled.Get()), FALSE);
  m_scaledFont = std::move(scaled);  // the old one only now, when the box no longer draws with it
}

void CUpgradeDlg::ApplyScale(kd::skin::SkinScale scale) {
  m_scale = scale;
  ScaleBackground();
  PlaceSkin(false);
  ShapeWindow();
  const RECT banner = kd::skin::Scaled(kd::skin::kBanner, m_scale);
  if (HWND host = m_ctlBanner.GetSafeHwnd()) {
    SetWindowPos(host, nullptr, banner.left, banner.top, Width(banner), Height(banner), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (m_fillIn.pending && m_fillIn.navigate) m_fillIn.bannerPlace = banner;
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CUpgradeDlg::OnDpiChanged(UINT dpi, const RECT& suggested) {
  // Without its art the window keeps its template layout; the system's handling applies.
  if (!m_bmpBackground) return false;
  ApplyScale(kd::ScaleForMonitor(static_cast<int>(dpi), m_backgroundSize, suggested));
  SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, m_nBackgroundWidth, m_nBackgroundHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void CUpgradeDlg::FillLanguageList() {
  const std::string user = kd::ReadUserLanguage();
  const kd::LanguageList list = kd::ReadLanguageList(user);
  for (const std::string& code : list.codes) m_cboLanguage.AddItem(code.c_str());
  m_cboLanguage.SetShownText(list.faceText.c_str());
  if (list.selected) SendMessageW(m_cboLanguage.GetSafeHwnd(), CB_SETCURSEL, *list.selected, 0);
}

std::optional<std::string> CUpgradeDlg::GetSelectedLanguage() const {
  HWND combo = m_cboLanguage.GetSafeHwnd();
  if (!combo) return std::nullopt;
  const int index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  const char* code = m_cboLanguage.GetItem(index);
  if (!code) return std::nullopt;
  return std::string(code);
}

std::string CUpgradeDlg::GetSetLanguageAddress() const {
  return kd::GetSetLanguageAddress(m_context.web, GetSelectedLanguage());
}

std::string CUpgradeDlg::GetSignUpAddress() const {
  return kd::GetSignUpAddress(m_context.web, GetSelectedLanguage());
}

void CUpgradeDlg::NavigateBanner(std::optional<std::string_view> code) {
  if (!code) return;
  const int hxl = m_context.launch ? m_context.launch->hxlSwitch : 0;
  m_ctlBanner.Navigate2(kd::GetBannerAddress(m_context.web, hxl, *code));
}

void CUpgradeDlg::OnLanguageChanged() {
  const std::optional<std::string> code = GetSelectedLanguage();
  kd::WriteUserLanguage(code);
  if (code) m_cboLanguage.SetShownText(code->c_str());
  NavigateBanner(code);
  UpdateLinkTargets();
}

void CUpgradeDlg::UpdateLinkTargets() {
  m_btnHomepage.SetLinkTarget(GetSetLanguageAddress().c_str());
  m_btnRegister.SetLinkTarget(GetSignUpAddress().c_str());
}

void CUpgradeDlg::InstallHooks() {
  SetLastError(0);
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
  if (!previous) return;
  g_prevUpgradeDlgProc = previous;
  SetLastError(0);
  const LONG_PTR replaced =
      SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CUpgradeDlg::UpgradeDlgWindowProc));
  if (replaced == 0 && GetLastError() != 0) return;
  if (!g_mouseHook) g_mouseHook = SetWindowsHookExW(WH_MOUSE, &CUpgradeDlg::MouseHookProc, nullptr, GetCurrentThreadId());
}

void CUpgradeDlg::ShapeWindow() {
  HBITMAP drawn = m_bmpScaledBackground ? m_bmpScaledBackground.Get() : m_bmpBackground.Get();
  kd::ScopedRegion region = kd::CRegionCreator().CreateRegion(drawn, kd::skin::kOutlineKey, kd::skin::kOutlineKey16);
  SetWindowPos(m_hWnd, nullptr, 0, 0, m_nBackgroundWidth, m_nBackgroundHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // On success the window owns the region.
  if (region && SetWindowRgn(m_hWnd, region.Get(), TRUE)) (void)region.Take();
}

bool CUpgradeDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // A command (a click, a key, a language chosen) acts on the whole window: one that arrives
  // before the fill-in finds it done first, so that the page requests, the saved choice and the
  // game start come in the same order as ever.
  if (msg == WM_COMMAND) RunPendingFillIn();
  // The face, for the language box, which composes its see-through faces on it.
  if (msg == WM_PRINTCLIENT && m_bmpBackground) {
    DrawFace(reinterpret_cast<HDC>(wp));
    result = 0;
    return true;
  }
  // The skinned controls draw and answer their own notifications first.
  return kd::ReflectToChild(m_hWnd, msg, wp, lp, result);
}

bool CUpgradeDlg::OnCommand(UINT id, UINT code, HWND /*control*/) {
  if (id == IDC_LANGUAGE && code == CBN_SELCHANGE) {
    OnLanguageChanged();
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_EXIT:
      ConfirmExit();
      return true;
    case IDC_GAMESTART:
      OnGameStart();
      return true;
    default:
      // Homepage and Register open their own link targets.
      return false;
  }
}

bool CUpgradeDlg::OnLButtonDown(UINT /*keys*/, POINT client) {
  // The window follows the mouse as if its caption were held; the default processing still runs.
  PostMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(client.x, client.y));
  return false;
}

BOOL CUpgradeDlg::PreTranslateMessage(MSG* msg) {
  // The dialog manager does not count owner-drawn buttons as push buttons and would turn Enter
  // into the dialog's OK: Enter on a focused button is that button's click instead. (Space
  // clicks it by the button's own handling.)
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    for (const kd::CButtonST* button : {&m_btnGameStart, &m_btnExit, &m_btnHomepage, &m_btnRegister}) {
      if (msg->hwnd && msg->hwnd == button->GetSafeHwnd()) {
        SendMessageW(msg->hwnd, BM_CLICK, 0, 0);
        return TRUE;
      }
    }
  }
  return kd::CDialog::PreTranslateMessage(msg);
}

void CUpgradeDlg::ConfirmExit() {
  if (kd::AfxMessageBox(m_hWnd, kConfirmExitText, MB_YESNO) == IDYES) EndDialog(IDCANCEL);
}

void CUpgradeDlg::OnGameStart() { Follow(m_startFlow.OnGameStart(GetSelectedLanguage())); }

void CUpgradeDlg::OnStartReply(const kd::net::CMsge& reply) {
  RunPendingFillIn();
  Follow(m_startFlow.OnStartReply(reply, m_hWnd));
}

void CUpgradeDlg::Follow(kd::WindowNext next) {
  switch (next) {
    case kd::WindowNext::kStay:
      return;
    case kd::WindowNext::kEndOk:
      EndDialog(IDOK);
      return;
    case kd::WindowNext::kEndCancel:
      EndDialog(IDCANCEL);
      return;
  }
}

void CUpgradeDlg::DrawFace(HDC dc) {
  kd::ScopedCreateDC source(CreateCompatibleDC(dc));
  if (!source) return;
  {
    kd::ScopedSelectObject selectSource(source.Get(),
                                        m_bmpScaledBackground ? m_bmpScaledBackground.Get() : m_bmpBackground.Get());
    BitBlt(dc, 0, 0, m_nBackgroundWidth, m_nBackgroundHeight, source.Get(), 0, 0, SRCCOPY);
  }
  const RECT label = kd::skin::Scaled(kd::skin::kLanguageLabel, m_scale);
  const kd::CImage& labelImage = m_scale.IsIdentity() ? m_imgLanguageSelection : m_imgScaledLanguageSelection;
  // The scaled label's edges and its image's size may differ by a pixel of rounding.
  labelImage.AlphaBlend(dc, label.left, label.top, Width(label), Height(label), 0, 0,
                        std::min<int>(Width(label), labelImage.GetWidth()),
                        std::min<int>(Height(label), labelImage.GetHeight()));
  m_btnExit.PaintOnParent(dc);
  m_btnGameStart.PaintOnParent(dc);
  m_btnHomepage.PaintOnParent(dc);
  m_btnRegister.PaintOnParent(dc);
}

bool CUpgradeDlg::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc && m_bmpBackground) {
    const int width = m_nBackgroundWidth;
    const int height = m_nBackgroundHeight;
    kd::ScopedCreateDC back(CreateCompatibleDC(dc));
    kd::ScopedBitmap backBitmap(CreateCompatibleBitmap(dc, width, height));
    if (back && backBitmap) {
      {
        kd::ScopedSelectObject selectBack(back.Get(), backBitmap.Get());
        DrawFace(back.Get());
        // Four bands around the browser's rectangle, never over it: the page is left alone and
        // does not flicker. Until the browser is there, its place shows the background's colour.
        RECT browser{};
        if (HWND banner = m_ctlBanner.GetSafeHwnd(); banner && GetWindowRect(banner, &browser)) {
          MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&browser), 2);
        }
        for (const RECT& band : BandsAround(browser, width, height)) {
          BitBlt(dc, band.left, band.top, Width(band), Height(band), back.Get(), band.left, band.top, SRCCOPY);
        }
      }
      // The combo box lies in a band: it draws itself again over the new background.
      InvalidateRect(m_cboLanguage.GetSafeHwnd(), nullptr, TRUE);
    }
  }
  EndPaint(m_hWnd, &ps);
  if (IsWindowVisible(m_hWnd)) m_fillIn.painted = true;
  return true;
}

void CUpgradeDlg::OnIdle() {
  // The first frame is on the screen and nothing waits: what it did not need follows at once.
  if (m_fillIn.painted) RunPendingFillIn();
}

LRESULT CALLBACK CUpgradeDlg::UpgradeDlgWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    // Every auth notification's block is released here; texts are dropped.
    const auto notification = kd::net::TakeAuthNotification(msg, wp, lp);
    if (notification && notification->IsStartReply() && g_pUpgradeDlg)
      g_pUpgradeDlg->OnStartReply(*notification->packet);
  } catch (...) {
    // Nothing crosses the window procedure; the packet was released either way.
  }
  return CallWindowProcW(g_prevUpgradeDlgProc, hwnd, msg, wp, lp);
}

LRESULT CALLBACK CUpgradeDlg::MouseHookProc(int code, WPARAM wp, LPARAM lp) {
  // Right-clicks do nothing anywhere in the launcher: no context menu in the banner either.
  if (code >= 0 && (wp == WM_RBUTTONDOWN || wp == WM_RBUTTONUP)) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}
