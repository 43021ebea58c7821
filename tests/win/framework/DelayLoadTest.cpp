// The delay-loaded system libraries: none is loaded before its first call, and that call
// works, whether the header declares the function dllimport (most do) or not (bcrypt.h).
// This program links the launcher's delay-load libraries and nothing else of the launcher's; the
// calls run in an order in which no library loads a later one as a dependency of its own
// (crypt32 brings bcrypt).
#include <windows.h>
#include <bcrypt.h>
#include <commctrl.h>
#include <objbase.h>
#include <oleauto.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

namespace {

LRESULT CALLBACK PassOn(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(hwnd, msg, wp, lp);
}

struct FirstCall {
  const char* dll;
  std::function<bool()> call;  // true when the call did its work
};

const FirstCall kFirstCalls[] = {
    {"bcrypt.dll",
     [] {
       unsigned char bytes[16] = {};
       return BCryptGenRandom(nullptr, bytes, sizeof(bytes), BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
     }},
    {"ole32.dll",
     [] {
       const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
       if (SUCCEEDED(result)) CoUninitialize();
       return SUCCEEDED(result);
     }},
    {"oleaut32.dll",
     [] {
       VARIANT text;
       VariantInit(&text);
       text.vt = VT_BSTR;
       text.bstrVal = SysAllocStringLen(L"banner", 6);
       const bool made = text.bstrVal != nullptr && std::wmemcmp(text.bstrVal, L"banner", 6) == 0;
       return made && SUCCEEDED(VariantClear(&text)) && text.vt == VT_EMPTY;
     }},
    {"crypt32.dll",
     [] {
       HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
       return store != nullptr && CertCloseStore(store, 0) != FALSE;
     }},
    {"comctl32.dll",
     [] {
       HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
       if (!window) return false;
       const bool subclassed = SetWindowSubclass(window, PassOn, 1, 0) != FALSE;
       const LRESULT answered = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
       const bool removed = RemoveWindowSubclass(window, PassOn, 1) != FALSE;
       DestroyWindow(window);
       return subclassed && answered == 0 && removed;
     }},
};

TEST(DelayLoad, EachLibraryLoadsOnItsFirstCallAndTheCallWorks) {
  for (const FirstCall& first : kFirstCalls) {
    SCOPED_TRACE(first.dll);
    ASSERT_EQ(GetModuleHandleA(first.dll), nullptr) << "loaded before its first call";
    EXPECT_TRUE(first.call());
    EXPECT_NE(GetModuleHandleA(first.dll), nullptr);
  }
}

}  // namespace
