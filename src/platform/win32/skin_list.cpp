// The draw list: its border, and its column header drawn in the header
// colours (the list's background and text colours are set on the list
// itself when the palette changes).
#include <windows.h>

#include <commctrl.h>

#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_painters.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/skin_subclass.h"

namespace zr::platform::win32::skin {

namespace {

using ui::Rgb;
using ui::SkinRole;

// Header texts longer than this are cut.
constexpr int kHeaderTextMax = 128;

void bottomLine(HDC dc, const RECT& rc, Rgb colour) {
  RECT bottom{rc.left, rc.bottom - 1, rc.right, rc.bottom};
  fill(dc, bottom, colour);
}

LRESULT headerCustomDraw(HWND header, NMCUSTOMDRAW& cd) {
  const ui::Palette& p = *palette();
  switch (cd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT: {
      const int item = static_cast<int>(cd.dwItemSpec);
      Rgb back = p[SkinRole::ListHeaderBackground];
      if (cd.uItemState & CDIS_SELECTED) back = mix(back, kBlack, kPressedShade);
      fill(cd.hdc, cd.rc, back);
      cellSeparator(header, cd.hdc, cd.rc, p[SkinRole::GroupFrame]);
      bottomLine(cd.hdc, cd.rc, p[SkinRole::GroupFrame]);

      wchar_t text[kHeaderTextMax] = {};
      HDITEMW hd{};
      hd.mask = HDI_TEXT;
      hd.pszText = text;
      hd.cchTextMax = kHeaderTextMax - 1;
      SendMessageW(header, HDM_GETITEMW, item, reinterpret_cast<LPARAM>(&hd));
      RECT inner = cd.rc;
      inner.left += scaled(header, kCellTextLeft);
      inner.right -= scaled(header, kCellTextRight);
      SetBkMode(cd.hdc, TRANSPARENT);
      SetTextColor(cd.hdc, ref(p[SkinRole::ListHeaderText]));
      DrawTextW(cd.hdc, text, -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      return CDRF_SKIPDEFAULT;
    }
    case CDDS_POSTPAINT: {
      // The strip right of the last column.
      const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
      RECT rest;
      GetClientRect(header, &rest);
      if (count > 0) {
        RECT last{};
        SendMessageW(header, HDM_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
        rest.left = last.right;
      }
      if (rest.left < rest.right) {
        fill(cd.hdc, rest, p[SkinRole::ListHeaderBackground]);
        bottomLine(cd.hdc, rest, p[SkinRole::GroupFrame]);
      }
      return CDRF_DODEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace

// The header tells the list, not the form, how it draws.
LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY && palette()) {
    auto* header = reinterpret_cast<NMHDR*>(lp);
    if (header->code == NM_CUSTOMDRAW &&
        header->hwndFrom == reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0))) {
      return headerCustomDraw(header->hwndFrom, *reinterpret_cast<NMCUSTOMDRAW*>(lp));
    }
  }
  LRESULT result = callOwn(hwnd, msg, wp, lp);
  if (msg == WM_NCPAINT && palette()) paintBorder(hwnd, *palette(), true);
  return result;
}

}  // namespace zr::platform::win32::skin
