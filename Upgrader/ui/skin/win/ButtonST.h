#pragma once
// A push button whose faces are bitmaps from the resources, one per state. The button paints
// nothing itself: its parent draws the current face with PaintOnParent as part of its own
// painting, so the faces sit on the parent's background without flicker. The parent must
// pass its notifications on with ReflectToChild. Its focus cue is the mouse-over face.
#include <windows.h>

#include <array>

#include "framework/WindowSubclass.h"
#include "ui/skin/FaceSelection.h"
#include "ui/skin/SkinScale.h"
#include "ui/skin/win/FaceBitmap.h"

namespace kd {

class CButtonST : public CSubclassWnd {
public:
  static constexpr int kNoBitmap = -1;
  static constexpr std::size_t kLinkTargetChars = 260;
  // Opens a link target; the default asks the shell to "open" it.
  using LinkOpener = void (*)(const char* target);

  CButtonST() = default;

  // Loads the faces (kNoBitmap: none). 0 on success (and a repaint); 1 when a bitmap's size
  // cannot be read, and then every face is cleared.
  int SetFaceBitmaps(int normalId, int hoverId, int pressedId, int disabledId);
  // Copies at most kLinkTargetChars characters; null or empty: no link.
  void SetLinkTarget(const char* text);
  const char* GetLinkTarget() const { return m_szLinkTarget; }
  void SetLinkOpener(LinkOpener opener) { m_pfnOpenLink = opener; }

  // Draws the faces at `scale` from now on (resampled once, here; the faces loaded by
  // SetFaceBitmaps are kept as they are). Call PlaceButton afterwards: the size follows.
  void SetScale(skin::SkinScale scale);
  skin::SkinScale Scale() const { return m_scale; }

  // Places the button at (x, y) of its parent, sized to its mouse-over face as drawn, with no
  // press shift; nothing is repainted.
  void PlaceButton(int x, int y);
  // Draws the current face into a DC of the parent, at the button's place in the parent.
  void PaintOnParent(HDC dc);

  bool IsPressed() const { return m_bIsPressed; }
  bool IsMouseOver() const { return m_bMouseOnButton; }
  // The face PaintOnParent would draw now.
  ButtonFaceChoice CurrentFace() const;

protected:
  void OnAttached() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void OnReflected(ReflectedMessage& m) override;

private:
  // void OnMouseMove(UINT flags, POINT client)
  void OnMouseMove(UINT flags, POINT client);
  void SetMouseOver(bool over);
  // Asks the parent to draw the face again.
  void RepaintFace();
  void ClearFaces();
  void ScaleFaces();
  // The face of a slot as it is drawn: the loaded one, or its copy at the button's scale.
  const FaceBitmap& DrawnFace(int slot) const;
  std::array<bool, 4> PresentSlots() const;

  std::array<FaceBitmap, 4> m_faces;        // by ButtonSlot, as loaded
  std::array<FaceBitmap, 4> m_scaledFaces;  // by ButtonSlot, at m_scale; empty at the identity
  skin::SkinScale m_scale;
  bool m_bMouseOnButton = false;
  bool m_bIsPressed = false;
  bool m_bIsDisabled = false;
  POINT m_ptPressedShift{0, 0};
  POINT m_ptFaceOrigin{0, 0};
  char m_szLinkTarget[kLinkTargetChars + 1] = {};
  LinkOpener m_pfnOpenLink = nullptr;  // null: the shell
};

}  // namespace kd
