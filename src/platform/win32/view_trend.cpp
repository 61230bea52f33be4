/*
 * Implements a child window that paints a scrollable trend chart, chosen by the control text set
 * on it. The window text is decoded into a control record holding a chart id, a lines flag and a
 * picture request number. takeText fetches the shared chart, and clampAndScroll keeps the top row,
 * the sideways offset and both scroll bars consistent with the client size and font metrics. Every
 * painting goes through paintInto, which renders paint's output into an off-screen 32-bit bitmap
 * and then either copies it to the screen or hands its pixels back as a picture when
 * kTrendShotMessage asks. State lives in GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY, and
 * kTrendPlaceMessage reports the scroll place and the painting times.
 */
#include "platform/win32/view_trend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/wide.h"
#include "ui/trend_chart.h"

namespace zr::platform::win32 {
namespace {

// Per-window state, allocated in WM_NCCREATE and deleted in WM_NCDESTROY; stateOf returns null
// outside that span, which is why every handler checks it.
struct State {
  HFONT font = nullptr;
  ui::TrendControl control{};
  bool known = false;  // a text was read
  // The last picture request served; a picture is painted only while control.shot differs from it.
  int lastShot = 0;
  // Shared with ui::TrendCharts, so a chart replaced there stays alive while this window still
  // holds it.
  std::shared_ptr<const ui::TrendChart> chart;
  int top = 0;                           // the first row in sight
  int left = 0;                          // pixels the columns are scrolled by
  bool atEnd = true;                     // keeps to the newest row
  long long slowestUs = 0;               // the slowest painting so far
  long long frames = 0, slowFrames = 0;  // paintings, and those over 16 ms
  int wheel = 0;                         // wheel steps not yet a row
};

struct Metrics {
  int row, cell, period, number, head, foot, fixed;
};

State* stateOf(HWND hwnd) { return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Everything scales with the font. With tmHeight 16 and tmAveCharWidth 7: row 20, cell max(20, 23)
// = 23, period 70, number 56, head 40, foot 80, fixed 126.
Metrics metricsOf(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  Metrics m{};
  m.row = tm.tmHeight + 4;
  m.cell = std::max(m.row, static_cast<int>(tm.tmAveCharWidth) * 3 + 2);
  m.period = tm.tmAveCharWidth * 10;
  m.number = tm.tmAveCharWidth * 8;
  m.head = 2 * m.row;
  m.foot = 4 * m.row;
  m.fixed = m.period + m.number;
  return m;
}

// Outside WM_PAINT no DC carries the window's font, so it is selected into a screen DC to measure;
// with no font set, the DC's default font is measured.
Metrics metricsOf(HWND hwnd, const State& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = s.font ? SelectObject(dc, s.font) : nullptr;
  const Metrics m = metricsOf(dc);
  if (old) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return m;
}

// Rows fitting between head and foot, never negative: client height 300 with row 20 gives (300 -
// 40 - 80) / 20 = 9.
int rowsInSight(const RECT& client, const Metrics& m) {
  return std::max(0, static_cast<int>(client.bottom - m.head - m.foot) / m.row);
}

// The colour of a band's marks: the five digits each their own, the
// position's figures after them.
COLORREF bandColour(int band) {
  static const COLORREF colours[] = {RGB(214, 48, 49),  RGB(9, 132, 227),  RGB(0, 148, 50),  RGB(225, 112, 0),
                                     RGB(142, 68, 173), RGB(22, 160, 133), RGB(160, 90, 40), RGB(52, 73, 94)};
  // Eight colours cycle, so band 8 reuses band 0's colour.
  return colours[band % 8];
}

void fill(HDC dc, RECT r, COLORREF colour) {
  SetBkColor(dc, colour);
  // ETO_OPAQUE with no text fills the rectangle in the background colour, a solid fill without
  // creating a brush.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void centred(HDC dc, RECT r, const std::wstring& s, COLORREF colour) {
  SetTextColor(dc, colour);
  DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A short text centred in a cell without measuring it: the font centres it
// (TA_CENTER), which is what keeps a frame of many cells quick.
void cellText(HDC dc, const RECT& r, const wchar_t* s, int n, int lineHeight, COLORREF colour) {
  SetTextColor(dc, colour);
  // x is the cell's middle, so the text is centred only while the DC has TA_CENTER, as paint sets
  // it around the cell and foot loops.
  ExtTextOutW(dc, (r.left + r.right) / 2, r.top + (r.bottom - r.top - lineHeight) / 2, 0, nullptr, s, n, nullptr);
}

std::wstring wideOf(const std::string& gbk) { return widen(gbk); }

// Keeps 0 <= top <= rows - sight and 0 <= left <= width - view, then mirrors both into the scroll
// bars. When atEnd is set, top is first pinned to the last page so new rows stay in sight. atEnd
// is then recomputed, so reaching the last page by hand resumes following. With 30 rows and 9 in
// sight, lastTop is 21; a top of 25 clamps to 21 and atEnd becomes true.
void clampAndScroll(HWND hwnd, State& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  const Metrics m = metricsOf(hwnd, s);
  const int rows = s.chart ? s.chart->rows() : 0;
  const int sight = rowsInSight(client, m);
  const int lastTop = std::max(0, rows - sight);
  if (s.atEnd) s.top = lastTop;
  s.top = std::clamp(s.top, 0, lastTop);
  s.atEnd = s.top == lastTop;
  const int width = s.chart ? s.chart->columns() * m.cell : 0;
  const int view = std::max(0, static_cast<int>(client.right) - m.fixed);
  s.left = std::clamp(s.left, 0, std::max(0, width - view));

  // nMax is the count minus one and the page is what is in sight, so the thumb covers exactly the
  // visible rows; SIF_DISABLENOSCROLL keeps a bar shown but disabled when all fits.
  SCROLLINFO si{sizeof si,
                SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                0,
                std::max(0, rows - 1),
                static_cast<UINT>(sight),
                s.top,
                0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  SCROLLINFO sh{sizeof sh,
                SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                0,
                std::max(0, width - 1),
                static_cast<UINT>(view),
                s.left,
                0};
  SetScrollInfo(hwnd, SB_HORZ, &sh, TRUE);
}

// Draws background, column tints, head, optional lines, cell marks or omissions, foot counts and
// rules. The fixed left part comes last, after clipping is dropped. The column area is clipped to
// x >= fixed, so scrolled columns never cover the period and number.
void paint(HWND hwnd, HDC dc, const State& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  COLORREF background = RGB(255, 255, 255), ink = RGB(40, 40, 40), faint = RGB(160, 160, 160),
           rule = RGB(215, 215, 215);
  // A skin palette overrides only background and ink; faint and rule keep their fixed colours.
  if (const ui::Palette* p = skin::palette()) {
    const ui::Rgb b = (*p)[ui::SkinRole::EditBackground], t = (*p)[ui::SkinRole::EditText];
    background = RGB(b.r, b.g, b.b);
    ink = RGB(t.r, t.g, t.b);
  }
  fill(dc, client, background);
  HGDIOBJ oldFont = s.font ? SelectObject(dc, s.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  // Measured after the font is selected, so the sizes match those clampAndScroll used.
  const Metrics m = metricsOf(dc);
  const ui::TrendChart* chart = s.chart.get();
  if (!chart || chart->rows() == 0) {
    centred(dc, client, L"\x6CA1\x6709\x53EF\x663E\x793A\x7684\x5F00\x5956", faint);  // 没有可显示的开奖
    if (oldFont) SelectObject(dc, oldFont);
    return;
  }
  const int columns = chart->columns();
  const int sight = rowsInSight(client, m);
  // Fewer than sight when the chart has fewer rows than fit.
  const int count = std::min(sight, chart->rows() - s.top);
  const int bodyTop = m.head, footTop = m.head + sight * m.row;
  const int x0 = m.fixed - s.left;  // where column 0 starts
  // Columns in sight.
  const int firstCol = std::max(0, s.left / m.cell);
  // With left 50, cell 23, client width 300 and fixed 126: firstCol is 2 and lastCol is (50 + 174)
  // / 23 = 9.
  const int lastCol = std::min(columns - 1, (s.left + static_cast<int>(client.right) - m.fixed) / m.cell);
  // bandOf maps each column to its band and startOf gives each band's first column; columns are
  // the bands' labels side by side, so chart->columns() must equal the total label count.
  std::vector<int> bandOf(static_cast<std::size_t>(columns)), startOf;
  for (int b = 0, c = 0; b < static_cast<int>(chart->bands.size()); ++b) {
    startOf.push_back(c);
    for (std::size_t i = 0; i < chart->bands[static_cast<std::size_t>(b)].labels.size(); ++i) {
      bandOf[static_cast<std::size_t>(c++)] = b;
    }
  }
  auto tint = [](int band) { return band % 2 ? RGB(244, 248, 253) : RGB(253, 249, 243); };

  // The columns' area, clipped away from the fixed left part.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, m.fixed, 0, client.right, client.bottom);
  for (int c = firstCol; c <= lastCol; ++c) {
    RECT r{x0 + c * m.cell, 0, x0 + (c + 1) * m.cell, footTop + m.foot};
    fill(dc, r, tint(bandOf[static_cast<std::size_t>(c)]));
  }
  // The head: the bands' titles over their columns, then each column's label.
  for (int b = 0; b < static_cast<int>(chart->bands.size()); ++b) {
    const ui::TrendBand& band = chart->bands[static_cast<std::size_t>(b)];
    const int from = x0 + startOf[static_cast<std::size_t>(b)] * m.cell;
    const int to = from + static_cast<int>(band.labels.size()) * m.cell;
    // Bands entirely outside the columns in sight are skipped.
    if (to < m.fixed || from > client.right) continue;
    centred(dc, RECT{from, 0, to, m.row}, wideOf(band.title), bandColour(b));
    for (std::size_t i = 0; i < band.labels.size(); ++i) {
      const int x = from + static_cast<int>(i) * m.cell;
      centred(dc, RECT{x, m.row, x + m.cell, 2 * m.row}, wideOf(band.labels[i]), ink);
    }
  }
  // Omissions of the rows in sight, and one row each side for the lines.
  const int from = std::max(0, s.top - 1);
  const int span = std::min(chart->rows(), s.top + count + 1) - from;
  // Laid out row by row, span rows of columns entries each, starting at row from.
  const std::vector<std::int32_t> omission = ui::visibleOmissions(*chart, from, span);
  auto yOf = [&](int row) { return bodyTop + (row - s.top) * m.row; };
  if (s.control.lines) {
    // A further clip to the body keeps the lines out of the head and foot.
    IntersectClipRect(dc, m.fixed, bodyTop, client.right, footTop);
    for (int b = 0; b < static_cast<int>(chart->bands.size()); ++b) {
      if (!chart->bands[static_cast<std::size_t>(b)].digits) continue;
      HPEN pen = CreatePen(PS_SOLID, 1, bandColour(b));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      for (int r = from; r < from + span; ++r) {
        // mark(r, b) is the column within band b of row r's mark; its cell centre is the line's
        // vertex.
        const int x = x0 + (startOf[static_cast<std::size_t>(b)] + chart->mark(r, b)) * m.cell + m.cell / 2;
        const int y = yOf(r) + m.row / 2;
        if (r == from) {
          MoveToEx(dc, x, y, nullptr);
        } else {
          LineTo(dc, x, y);
        }
      }
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
    // Restoring to saved pops that state, so the SaveDC after it gets the same level, which is why
    // the later RestoreDC(dc, saved) still finds it.
    RestoreDC(dc, saved);
    SaveDC(dc);
    IntersectClipRect(dc, m.fixed, 0, client.right, client.bottom);
  }
  // A null pen leaves circles and boxes filled with the band brush and no outline.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int line = tm.tmHeight;
  const UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
  // One brush per band, made once and deleted after the cells rather than per cell.
  std::vector<HBRUSH> brushes;
  for (std::size_t b = 0; b < chart->bands.size(); ++b)
    brushes.push_back(CreateSolidBrush(bandColour(static_cast<int>(b))));
  const HGDIOBJ oldBrush = SelectObject(dc, brushes.front());
  wchar_t digits[16];
  for (int i = 0; i < count; ++i) {
    const int row = s.top + i;
    const int y = yOf(row);
    // row - from offsets into the rows fetched from from, so this points at the row's slice.
    const std::int32_t* cells = omission.data() + static_cast<std::size_t>(row - from) * columns;
    for (int c = firstCol; c <= lastCol; ++c) {
      const int x = x0 + c * m.cell;
      const RECT r{x, y, x + m.cell, y + m.row};
      // A non-zero omission shows as a faint number; zero marks the column's value coming up in
      // this row, drawn as a coloured shape with its label.
      if (cells[c] != 0) {
        const int n = std::swprintf(digits, 16, L"%d", static_cast<int>(cells[c]));
        cellText(dc, r, digits, n, line, faint);
        continue;
      }
      const int band = bandOf[static_cast<std::size_t>(c)];
      SelectObject(dc, brushes[static_cast<std::size_t>(band)]);
      // With cell 23 and row 20, the circle's diameter d is 18.
      const int d = std::min(m.cell, m.row) - 2;
      const int cx = x + m.cell / 2, cy = y + m.row / 2;
      // A band whose first label is longer than two characters gets a rounded box; the label
      // itself is cut to two characters either way.
      if (chart->bands[static_cast<std::size_t>(band)].labels[0].size() > 2) {
        RoundRect(dc, x + 1, y + 1, x + m.cell, y + m.row, 6, 6);  // a word: a rounded box
      } else {
        Ellipse(dc, cx - d / 2, cy - d / 2, cx - d / 2 + d + 1, cy - d / 2 + d + 1);
      }
      const std::wstring label =
          wideOf(chart->bands[static_cast<std::size_t>(band)].labels[static_cast<std::size_t>(c - startOf[band])]);
      cellText(dc, r, label.c_str(), static_cast<int>(std::min<std::size_t>(label.size(), 2)), line,
               RGB(255, 255, 255));
    }
  }
  SelectObject(dc, oldBrush);
  for (HBRUSH b : brushes) DeleteObject(b);
  SelectObject(dc, oldPen);
  // The foot: count, mean and longest omission, longest run of every column.
  for (int c = firstCol; c <= lastCol; ++c) {
    const ui::TrendColumnStats& st = chart->stats[static_cast<std::size_t>(c)];
    // The average is rounded to the nearest whole number for display.
    const long long values[] = {st.count, std::llround(st.average), st.longest, st.streak};
    const int x = x0 + c * m.cell;
    for (int k = 0; k < 4; ++k) {
      const int n = std::swprintf(digits, 16, L"%lld", values[k]);
      cellText(dc, RECT{x, footTop + k * m.row, x + m.cell, footTop + (k + 1) * m.row}, digits, n, line, ink);
    }
  }
  SetTextAlign(dc, oldAlign);
  // The rules: under the head, every five rows, over the foot, between bands.
  HPEN rulePen = CreatePen(PS_SOLID, 1, rule);
  HGDIOBJ oldRule = SelectObject(dc, rulePen);
  // Starts at band 1: band 0's left edge is the border of the fixed part, drawn below.
  for (int b = 1; b < static_cast<int>(chart->bands.size()); ++b) {
    const int x = x0 + startOf[static_cast<std::size_t>(b)] * m.cell;
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, footTop + m.foot);
  }
  // Clipping dropped: row rules run across the fixed part too.
  RestoreDC(dc, saved);
  for (int i = 0; i <= count; ++i) {
    // Rules at the body's top and bottom and under every row whose index is a multiple of five;
    // with top 3 and count 9, i is 0, 2, 7 and 9.
    if (i != 0 && i != count && (s.top + i) % 5 != 0) continue;
    MoveToEx(dc, 0, bodyTop + i * m.row, nullptr);
    LineTo(dc, client.right, bodyTop + i * m.row);
  }
  // The border between the fixed part and the columns.
  MoveToEx(dc, m.fixed - 1, 0, nullptr);
  LineTo(dc, m.fixed - 1, footTop + m.foot);
  SelectObject(dc, oldRule);
  DeleteObject(rulePen);

  // The fixed left part: the head's names, each row's period and number, the foot's names.
  centred(dc, RECT{0, 0, m.period, m.head}, L"\x671F\x53F7", ink);              // 期号
  centred(dc, RECT{m.period, 0, m.fixed, m.head}, L"\x5F00\x5956\x53F7", ink);  // 开奖号
  for (int i = 0; i < count; ++i) {
    const int row = s.top + i, y = yOf(row);
    centred(dc, RECT{0, y, m.period, y + m.row}, wideOf(chart->periods[static_cast<std::size_t>(row)]), ink);
    centred(dc, RECT{m.period, y, m.fixed, y + m.row}, wideOf(chart->numbers[static_cast<std::size_t>(row)]),
            RGB(192, 0, 0));
  }
  static const wchar_t* const footNames[] = {L"\x51FA\x73B0\x6B21\x6570", L"\x5E73\x5747\x9057\x6F0F",
                                             L"\x6700\x5927\x9057\x6F0F", L"\x6700\x5927\x8FDE\x51FA"};
  for (int k = 0; k < 4; ++k) {
    centred(dc, RECT{0, footTop + k * m.row, m.fixed, footTop + (k + 1) * m.row}, footNames[k], ink);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

// Paints what is in sight into a bitmap of the window's size: on the screen
// through it, or kept as the picture asked for.
void paintInto(HWND hwnd, HDC target, State& s, ui::Picture* picture) {
  RECT client;
  GetClientRect(hwnd, &client);
  // At least one pixel each way, so a zero-sized window still gets a valid bitmap.
  const int w = std::max<LONG>(1, client.right), h = std::max<LONG>(1, client.bottom);
  HDC memory = CreateCompatibleDC(target);
  BITMAPINFO bi{};
  // A negative height makes the DIB top-down, so bits run row by row from the top left, the layout
  // the picture's pixels take.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(target, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const auto start = std::chrono::steady_clock::now();
  paint(hwnd, memory, s);
  // GDI may batch drawing, so it is flushed before the clock stops and before the bits are read.
  GdiFlush();
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  s.slowestUs = std::max<long long>(s.slowestUs, us);
  ++s.frames;
  if (us > 16000) ++s.slowFrames;
  if (picture && bits) {
    picture->width = w;
    picture->height = h;
    picture->pixels.resize(static_cast<std::size_t>(w) * h);
    const auto* p = static_cast<const std::uint32_t*>(bits);
    // The DIB's unused top byte is cleared, leaving only the colour bytes.
    for (std::size_t i = 0; i < picture->pixels.size(); ++i) picture->pixels[i] = p[i] & 0xFFFFFF;
  } else {
    BitBlt(target, 0, 0, w, h, memory, 0, 0, SRCCOPY);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// Reads the window's text: the chart it names, the lines, a picture asked for.
void takeText(HWND hwnd, State& s) {
  // Sized for the terminator, then cut to the count actually copied.
  std::wstring raw(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  raw.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, raw.data(), static_cast<int>(raw.size()))));
  // Each UTF-16 unit is narrowed to one char, which keeps only ASCII text intact.
  const auto control = ui::decodeTrendControl(std::string(raw.begin(), raw.end()));  // ASCII
  // Undecodable text drops the chart; the window then shows its empty message.
  if (!control) {
    s.chart.reset();
    clampAndScroll(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  if (!s.known) s.lastShot = control->shot;  // a picture asked of an earlier window is not this one's
  s.known = true;
  s.control = *control;
  const std::shared_ptr<const ui::TrendChart> before = std::move(s.chart);
  s.chart = ui::TrendCharts::find(control->id);
  // The same range with new draws keeps the place; another range opens at its newest draw.
  const bool sameStart = before && s.chart && before->rows() > 0 && s.chart->rows() >= before->rows() &&
                         s.chart->periods[0] == before->periods[0] && s.chart->numbers[0] == before->numbers[0];
  if (!sameStart) s.atEnd = true;
  clampAndScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  // Posted rather than painted here, so the picture is taken after this WM_CREATE or WM_SETTEXT
  // returns; the handler checks the number again, so repeated posts for one request paint once.
  if (control->shot != s.lastShot) PostMessageW(hwnd, kTrendShotMessage, 0, 0);
}

// Any vertical scroll by the user stops following; clampAndScroll turns it back on if top lands on
// the last page. UpdateWindow paints at once rather than waiting.
void scrollTo(HWND hwnd, State& s, int top) {
  s.atEnd = false;
  s.top = top;
  clampAndScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

void scrollSideways(HWND hwnd, State& s, int left) {
  s.left = left;
  clampAndScroll(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

// Turns a scroll bar notification into an unclamped position, in rows vertically and pixels
// sideways. nTrackPos serves thumb drags, as nPos moves only on release; SB_BOTTOM's nMax is
// reduced to the last page by clampAndScroll.
int scrollPosition(HWND hwnd, int bar, WPARAM wp, int line, int page) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &si);
  switch (LOWORD(wp)) {
    case SB_LINEUP:
      return si.nPos - line;
    case SB_LINEDOWN:
      return si.nPos + line;
    case SB_PAGEUP:
      return si.nPos - page;
    case SB_PAGEDOWN:
      return si.nPos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return si.nTrackPos;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return si.nMax;
    default:
      return si.nPos;
  }
}

LRESULT CALLBACK trendProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  State* s = stateOf(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      // Allocated before WM_CREATE, so takeText can run there.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new State));
      break;
    case WM_NCDESTROY:
      delete s;
      // WM_NCDESTROY is the window's last message; the cleared pointer keeps stateOf from
      // returning freed memory.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    case WM_CREATE:
      if (s) takeText(hwnd, *s);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (s) paintInto(hwnd, dc, *s, nullptr);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // No erasing: paintInto covers the whole client area, which avoids flicker.
      return 1;
    case WM_SETFONT:
      if (s) s->font = reinterpret_cast<HFONT>(wp);
      if (s) clampAndScroll(hwnd, *s);
      // The low word of lp is WM_SETFONT's redraw flag.
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    case WM_SETTEXT: {
      // The default handler stores the text first, so takeText reads the new one.
      const LRESULT r = DefWindowProcW(hwnd, msg, wp, lp);
      if (s) takeText(hwnd, *s);
      return r;
    }
    case WM_SIZE:
      if (s) clampAndScroll(hwnd, *s);
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_VSCROLL:
      if (s) {
        RECT client;
        GetClientRect(hwnd, &client);
        // A page is one row short of the view, so a row stays in sight across a page step.
        const int page = std::max(1, rowsInSight(client, metricsOf(hwnd, *s)) - 1);
        scrollTo(hwnd, *s, scrollPosition(hwnd, SB_VERT, wp, 1, page));
      }
      return 0;
    case WM_HSCROLL:
      if (s) {
        const Metrics m = metricsOf(hwnd, *s);
        scrollSideways(hwnd, *s, scrollPosition(hwnd, SB_HORZ, wp, m.cell, m.cell * 10));
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (s) {
        // Deltas of 40, 40 and 40 add to 120 on the third, one step; a positive delta scrolls
        // three rows toward older draws.
        s->wheel += GET_WHEEL_DELTA_WPARAM(wp);
        const int steps = s->wheel / WHEEL_DELTA;
        s->wheel %= WHEEL_DELTA;
        if (steps != 0) scrollTo(hwnd, *s, s->top - 3 * steps);
      }
      return 0;
    case WM_LBUTTONDOWN:
      // Focus on click lets the arrow keys reach WM_KEYDOWN; DLGC_WANTARROWS keeps a dialog from
      // taking them.
      SetFocus(hwnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (s) {
        RECT client;
        GetClientRect(hwnd, &client);
        const Metrics m = metricsOf(hwnd, *s);
        const int page = std::max(1, rowsInSight(client, m) - 1);
        switch (wp) {
          case VK_UP:
            scrollTo(hwnd, *s, s->top - 1);
            return 0;
          case VK_DOWN:
            scrollTo(hwnd, *s, s->top + 1);
            return 0;
          case VK_PRIOR:
            scrollTo(hwnd, *s, s->top - page);
            return 0;
          case VK_NEXT:
            scrollTo(hwnd, *s, s->top + page);
            return 0;
          case VK_HOME:
            scrollTo(hwnd, *s, 0);
            return 0;
          case VK_END:
            // End turns following back on instead of scrolling to a fixed row.
            s->atEnd = true;
            clampAndScroll(hwnd, *s);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
          case VK_LEFT:
            scrollSideways(hwnd, *s, s->left - m.cell);
            return 0;
          case VK_RIGHT:
            scrollSideways(hwnd, *s, s->left + m.cell);
            return 0;
          default:
            break;
        }
      }
      break;
    case kTrendShotMessage:
      // Each request number is served once: the picture is painted from a window DC into memory
      // and delivered under the chart's id.
      if (s && s->known && s->control.shot != s->lastShot) {
        s->lastShot = s->control.shot;
        ui::Picture picture;
        HDC dc = GetDC(hwnd);
        paintInto(hwnd, dc, *s, &picture);
        ReleaseDC(hwnd, dc);
        ui::TrendCharts::deliver(s->control.id, s->control.shot, picture);
      }
      return 0;
    case kTrendPlaceMessage:
      if (!s) return 0;
      // wp 1 to 3 read the painting counters; any other value returns the top row in the low word
      // and the rows in sight in the high word.
      if (wp == 1) return static_cast<LRESULT>(s->slowestUs);
      if (wp == 2) return static_cast<LRESULT>(s->slowFrames);
      if (wp == 3) return static_cast<LRESULT>(s->frames);
      {
        RECT client;
        GetClientRect(hwnd, &client);
        return MAKELRESULT(s->top, rowsInSight(client, metricsOf(hwnd, *s)));
      }
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

const wchar_t* trendClassName() {
  // A function-local static, so the class is registered on the first call only.
  static const wchar_t* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = trendProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    wc.lpszClassName = L"ZrtkTrend";
    RegisterClassExW(&wc);
    return L"ZrtkTrend";
  }();
  return name;
}

}  // namespace zr::platform::win32
