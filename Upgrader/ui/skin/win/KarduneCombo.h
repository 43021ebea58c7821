#pragma once
// The language selector: an owner-drawn, drop-down-list combo box whose face and list items are
// PNG images with white text (at most three characters: language codes). The control must be
// owner-drawn with fixed item height, sorted, without stored strings; the parent passes its
// WM_DRAWITEM and WM_COMPAREITEM on with ReflectToChild. Its focus cue is the mouse-over face.
// Asked for its text (WM_GETTEXT) or an item's (CB_GETLBTEXT), it answers with the code shown.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "framework/Image.h"
#include "framework/WindowSubclass.h"
#include "ui/skin/SkinScale.h"

namespace kd {

class CKarduneCombo : public CSubclassWnd {
public:
  // Face images by index.
  enum Face : int { kFaceNormal = 0, kFaceHover = 1, kFaceDropped = 2, kItemSelected = 3, kItemNormal = 4 };
  static constexpr COLORREF kListTextBackground = RGB(44, 44, 44);
  static constexpr COLORREF kTextColour = RGB(255, 255, 255);
  // What a list entry shows of the item images (117 x 20 art, drawn 17 high).
  static constexpr int kItemWidth = 117;
  static constexpr int kItemHeight = 17;
  // Where the shown text sits on the face: beside the drop arrow, centred on the face's bar.
  static constexpr RECT kFaceTextRect = {0, 4, 105, 20};

  // Loads an image resource into a face image; the window that owns the combo box knows where
  // its images come from.
  using ImageLoader = void (*)(WORD resourceId, CImage& image);

  explicit CKarduneCombo(ImageLoader loader);

  // Loads image resource `resourceId` into face image `index` (0..4; others are ignored).
  void SetFaceImage(int index, WORD resourceId);
  // Adds an entry at the end of the control and of the items (null is ignored).
  void AddItem(const char* text);
  // The item's text, or null when index is negative or not below the number of items.
  const char* GetItem(int index) const;
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Draws at `scale` from now on: the face images are resampled once, here (the loaded ones are
  // kept), and the text's place and the list rows follow. The control's place, its font and the
  // height of its face are its parent's to set.
  void SetScale(skin::SkinScale scale);
  skin::SkinScale Scale() const { return m_scale; }
  // Makes the face (the selection field) `height` pixels high, as CB_GETITEMHEIGHT reports it:
  // some systems add a margin of their own to what CB_SETITEMHEIGHT asks for.
  void SetFaceHeight(int height);
  // What the closed control adds around its face (its edges): its height less the face's.
  int EdgeHeight() const;

  // Replaces the text on the face (null is ignored) and repaints.
  void SetShownText(const char* text);
  const std::string& GetShownText() const { return m_strShownText; }

  // 2 while the list is dropped, else 1 while the mouse is over the control or its focus cue
  // shows, else 0.
  int CurrentFaceIndex() const;
  // The image drawn for a face: the loaded one, or its copy at the control's scale.
  const CImage& FaceImage(int index) const;

  // void DrawItem(const DRAWITEMSTRUCT& item) - one entry of the dropped list.
  void DrawItem(const DRAWITEMSTRUCT& item);
  // int CompareItem(const COMPAREITEMSTRUCT& item) - a new entry sorts after every existing
  // one, so the control keeps the order of addition and control index i is item i.
  int CompareItem(const COMPAREITEMSTRUCT& item);

protected:
  void OnAttached() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void OnReflected(ReflectedMessage& m) override;

private:
  // WM_GETTEXT, WM_GETTEXTLENGTH, CB_GETLBTEXT and CB_GETLBTEXTLEN: the shown code (of the face,
  // of an item) in UTF-16. True when `msg` is one of them.
  bool OnTextQuery(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) const;
  // void Paint(HDC dc) - the face and the shown text.
  void Paint(HDC dc);
  void SetHover(bool hover);
  // Repaints the control over a fresh copy of the parent's background.
  void Invalidate();
  void ScaleImage(std::size_t index);

  const ImageLoader m_loadImage;
  std::array<CImage, 5> m_images;        // as loaded
  std::array<CImage, 5> m_scaledImages;  // at m_scale; empty at the identity
  skin::SkinScale m_scale;
  std::vector<std::string> m_items;
  ScopedBrush m_listBrush;
  BYTE m_bHover = 0;
  std::string m_strShownText;
};

}  // namespace kd
