/*
 * A chart window that decodes its own window text and paints it: one cell a period shaded by its
 * share of hits, then the rolling hit rate against a dashed line for the random rate, with 0, 50
 * and 100 % grid lines and a key. Colours are the system's unless skin::palette() gives a palette.
 * Each WM_PAINT draws into an off-screen bitmap and copies it once; new text, a new font or a new
 * size invalidates the window.
 */
#include "platform/win32/view_chart.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/skin_palette.h"
#include "ui/chart.h"

namespace zr::platform::win32 {
namespace {

COLORREF rgb(ui::Rgb c) { return RGB(c.r, c.g, c.b); }

struct Colours {
  COLORREF background, text, frame, hit, miss, rate, random;
};

// The hit, miss and random colours stay fixed under a skin; only background, text, frame and rate
// follow the palette.
Colours colours() {
  Colours c{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT),
            RGB(46, 160, 67),          RGB(208, 208, 208),           RGB(33, 102, 214),
            RGB(214, 60, 50)};
  if (const ui::Palette* p = skin::palette()) {
    c.background = rgb((*p)[ui::SkinRole::EditBackground]);
    c.text = rgb((*p)[ui::SkinRole::EditText]);
    c.frame = rgb((*p)[ui::SkinRole::GroupFrame]);
    c.rate = rgb((*p)[ui::SkinRole::Accent]);
  }
  return c;
}

// A mix of two colours, t from 0 (a) to 1 (b).
COLORREF mix(COLORREF a, COLORREF b, double t) {
  // Each channel is rounded by adding 0.5 before truncation: mixing 0 and 255 at t = 0.5 gives
  // 128.0, so 128.
  auto part = [t](int x, int y) { return static_cast<BYTE>(x + (y - x) * t + 0.5); };
  return RGB(part(GetRValue(a), GetRValue(b)), part(GetGValue(a), GetGValue(b)), part(GetBValue(a), GetBValue(b)));
}

// ExtTextOutW with ETO_OPAQUE and no text fills the rectangle with the background colour and needs
// no brush; that colour stays set in the DC.
void fill(HDC dc, RECT r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void text(HDC dc, int x, int y, const std::wstring& s, COLORREF colour, UINT align = TA_LEFT) {
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, align | TA_TOP);
  TextOutW(dc, x, y, s.c_str(), static_cast<int>(s.size()));
}

std::wstring percentText(double v) {
  wchar_t buffer[16];
  swprintf(buffer, 16, L"%.0f%%", v);
  return buffer;
}

void paint(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  const Colours c = colours();
  fill(dc, client, c.background);
  // The font kept by WM_SETFONT in GWLP_USERDATA; without one the DC's default font sets the line
  // height.
  auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int line = tm.tmHeight;

  std::wstring raw(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  raw.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, raw.data(), static_cast<int>(raw.size()))));
  std::string ascii(raw.begin(), raw.end());  // the chart's text is ASCII
  const auto data = ui::decodeChart(ascii);
  // Undecodable text or an empty hit list draws only a centred note, restoring the font before
  // returning.
  if (!data || data->hits.empty()) {
    text(dc, client.right / 2, client.bottom / 2 - line / 2, L"\x56DE\x6D4B\x540E\x5728\x6B64\x663E\x793A\x56FE\x8868",
         c.frame, TA_CENTER);  // 回测后在此显示图表
    if (oldFont) SelectObject(dc, oldFont);
    return;
  }

  const int margin = line / 2;
  const int axis = line * 3;  // room for the percent labels
  const int left = client.left + axis, right = client.right - margin;
  const auto n = static_cast<int>(data->hits.size());
  const int width = std::max(1, right - left);

  // One cell a period, in period order: a hit in full colour, a miss grey; a
  // period searched several times is as full as its share of hits.
  const int cellTop = client.top + margin, cellHeight = std::max(4, line);
  for (int i = 0; i < n; ++i) {
    // Edges come from integer division of the full width, so the last cell ends exactly at right:
    // with width 100 and n 3 the edges are 0, 33, 66 and 100. Cells wider than two pixels lose one
    // on the right as a gap.
    RECT cell{left + width * i / n, cellTop, left + width * (i + 1) / n, cellTop + cellHeight};
    if (cell.right - cell.left > 2) cell.right -= 1;
    // With 2 hits in 4 repeats the cell is mixed halfway from the miss colour to the hit colour.
    const double share = static_cast<double>(data->hits[static_cast<std::size_t>(i)]) / data->repeats;
    fill(dc, cell, share == 0 ? c.miss : mix(c.miss, c.hit, share));
  }

  // The rolling hit rate against the random set's rate, 0 … 100 %.
  const int top = cellTop + cellHeight + margin + line / 2;
  const int bottom = client.bottom - margin - line;
  // Less than one line of height for the plot leaves only the cells drawn.
  if (bottom - top < line) {
    if (oldFont) SelectObject(dc, oldFont);
    return;
  }
  // Maps a percentage to a rounded y, 0 % at bottom and 100 % at top: with top 40 and bottom 140,
  // 50 % lands at 90.
  auto yOf = [&](double percent) { return bottom - static_cast<int>((bottom - top) * percent / 100.0 + 0.5); };
  HPEN framePen = CreatePen(PS_SOLID, 1, c.frame);
  HGDIOBJ oldPen = SelectObject(dc, framePen);
  for (double p : {0.0, 50.0, 100.0}) {
    MoveToEx(dc, left, yOf(p), nullptr);
    LineTo(dc, right, yOf(p));
    text(dc, left - margin, yOf(p) - line / 2, percentText(p), c.text, TA_RIGHT);
  }
  HPEN randomPen = CreatePen(PS_DASH, 1, c.random);
  SelectObject(dc, randomPen);
  MoveToEx(dc, left, yOf(data->randomRate), nullptr);
  LineTo(dc, right, yOf(data->randomRate));
  HPEN ratePen = CreatePen(PS_SOLID, 2, c.rate);
  SelectObject(dc, ratePen);
  const std::vector<double> rates = ui::rollingRate(*data);
  for (int i = 0; i < n; ++i) {
    // Each point sits at the middle of its cell: with width 100 and n 4 the points are 12, 37, 62
    // and 87 past left.
    const int x = left + width * (2 * i + 1) / (2 * n);
    if (i == 0) {
      MoveToEx(dc, x, yOf(rates[0]), nullptr);
    } else {
      LineTo(dc, x, yOf(rates[static_cast<std::size_t>(i)]));
    }
  }
  // The original pen goes back into the DC before the three pens are deleted, since a pen still
  // selected must not be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(framePen);
  DeleteObject(randomPen);
  DeleteObject(ratePen);
  // The key: 近10期命中率 and 随机选号.
  text(dc, left, bottom + 2, L"\x2014 \x8FD1" + std::to_wstring(ui::kRollingPeriods) + L"\x671F\x547D\x4E2D\x7387", c.rate);
  text(dc, right, bottom + 2, L"- - \x968F\x673A\x9009\x53F7 " + percentText(data->randomRate), c.random, TA_RIGHT);
  if (oldFont) SelectObject(dc, oldFont);
}

LRESULT CALLBACK chartProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // Drawn off screen first, so that a new chart never flickers.
      RECT client;
      GetClientRect(hwnd, &client);
      HDC memory = CreateCompatibleDC(dc);
      // At least one pixel each way, so that a zero-sized client still gets a bitmap.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
      HGDIOBJ old = SelectObject(memory, bitmap);
      paint(hwnd, memory);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      // Only the handle is kept; this window never deletes the font. A nonzero low word of lp asks
      // for a redraw.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wp));
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcW(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_SIZE:
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

const wchar_t* chartClassName() {
  // The static local registers the class once, on the first call; later calls only return the
  // name.
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = chartProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    wc.lpszClassName = L"ZrtkChart";
    RegisterClassExW(&wc);
    return L"ZrtkChart";
  }();
  return name;
}

}  // namespace zr::platform::win32
