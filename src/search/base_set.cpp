#include "search/base_set.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace zr::search {

namespace {

// output mod M for every output 0 … 32767, read from a table made at compile
// time: 64 KiB for M = 1000 and 32 KiB for M = 100, in the executable's
// read-only data. The table load does not lengthen the generator's chain of
// multiply-adds, and it costs less than a remainder by a constant, which a
// build optimised for size would make a division and any build at least two
// multiplies.
template <int M>
struct OutputMod {
  using Index = std::conditional_t<(M <= 256), std::uint8_t, std::uint16_t>;
  static constexpr std::array<Index, 32768> kTable = [] {
    std::array<Index, 32768> t{};
    for (int x = 0; x < 32768; ++x) t[static_cast<std::size_t>(x)] = static_cast<Index>(x % M);
    return t;
  }();

  static unsigned of(int output) { return kTable[static_cast<std::size_t>(output)]; }
};

// The draw is randomInRange(1, M): 1 + output mod M, taken here as the
// 0-based index output mod M.
//
// The state lives in a register and is handed back once at the end: stepped
// through a reference, every byte stored into the table might have changed it,
// and it would go through memory at each draw.
//
// The generator is a chain of dependent multiply-adds, one per draw. The
// states of a block of kBlock draws are computed from the state before the
// block with kBlock independent multiply-adds (the state k draws on is
// leap(k) applied to it), and the picks of the block are then applied
// strictly in order: the draws, and so the set, are those of one draw at a
// time.
//
// A repeat is drawn again, so a draw adds at most one pick: while the set
// lacks r picks, the next r draws cannot complete it. The draws start in
// rounds of r draws (whole blocks) that only mark their picks, neither
// loading a mark nor counting, after which the marks are added up. Once fewer
// than kBlindMissing picks are missing, a round would no longer pay for that
// count, and each block counts its own repeats while it lacks at least kBlock
// picks. The last picks are checked draw by draw, so that the state handed
// back is the one of the draw that completed the set.
constexpr int kBlock = 8;
// Measured over sizes of a half to nine tenths of the universe.
template <int M>
constexpr int kBlindMissing = M / 8 > 32 ? M / 8 : 32;
// The loops over a block are unrolled whole in every build (the count is at
// least kBlock), so that the states of a block stay in registers.
#define UNROLL_BLOCK _Pragma("GCC unroll 16")
static_assert(kBlock <= 16);

template <int K>
constexpr std::array<Leap, K> leaps() {
  std::array<Leap, K> l{};
  for (int k = 0; k < K; ++k) l[static_cast<std::size_t>(k)] = leap(k + 1);
  return l;
}

// The marks among the first M bytes (each 0 or 1), added sixteen at a time
// in the vector registers every x86-64 processor has, also when the build
// optimises for size.
template <int M>
int countMarks(const std::uint8_t* member) {
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
  using Words = std::uint64_t __attribute__((vector_size(16)));
  constexpr int kChunks = M / 16;
  static_assert(kChunks <= 127, "a byte lane of the two sums added must stay below 256");
  const auto chunk = [member](int c) {
    Bytes b;
    std::memcpy(&b, member + std::ptrdiff_t{16} * c, sizeof b);
    return b;
  };
  Bytes even{}, odd{};
  int c = 0;
  for (; c + 2 <= kChunks; c += 2) {
    even += chunk(c);
    odd += chunk(c + 1);
  }
  if (c < kChunks) even += chunk(c);
  const Bytes both = even + odd;
  Words words;
  std::memcpy(&words, &both, sizeof words);
  const std::uint64_t bytes = words[0] + words[1];  // eight lanes of at most 254
  const std::uint64_t pairs = (bytes & 0x00ff00ff00ff00ffu) + (bytes >> 8 & 0x00ff00ff00ff00ffu);
  int count = static_cast<int>(pairs * 0x0001000100010001u >> 48);
  for (int i = kChunks * 16; i < M; ++i) count += member[i];
  return count;
}

// Whether one of the first `draws` draws from `state` gives one of the stop
// indices. Every one of the first `size` draws of a set of `size` is a
// member of it (a draw adds a pick or repeats one, and the set is not complete
// before its size-th draw), so such a draw decides a candidate that must not
// hold the index without the member table: only the generator, the index and
// the comparisons, sixteen draws at a time in the vector unit (see
// wordIndices). The blocks' base states follow one another by one
// multiply-add a block, so that the blocks' vector work overlaps.
//
// output mod M as output - M * (output * magic >> shift): exact for every
// output 0 … 32767 (checked below at compile time).
template <int M>
struct DivideByM;
template <>
struct DivideByM<1000> {
  static constexpr std::uint32_t magic = 33555, shift = 25;
};
template <>
struct DivideByM<100> {
  static constexpr std::uint32_t magic = 5243, shift = 19;
};
template <int M>
constexpr bool divisionExact() {
  for (std::uint32_t x = 0; x < 32768; ++x)
    if (x * DivideByM<M>::magic >> DivideByM<M>::shift != x / M) return false;
  return true;
}
static_assert(divisionExact<1000>() && divisionExact<100>());

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZR_VECTOR_STOPS 1
}  // namespace
}  // namespace zr::search
#include <immintrin.h>
namespace zr::search {
namespace {
using Lanes = std::uint32_t __attribute__((vector_size(32)));
using LaneMask = std::int32_t __attribute__((vector_size(32)));
inline constexpr int kMostVectorStops = 8;

// The indices of the eight draws after base.
template <int M>
__attribute__((target("avx2"))) inline Lanes laneIndices(Lanes mul, Lanes add, std::uint32_t base) {
  const Lanes s = mul * base + add;
  const Lanes out = (s >> 16) & 0x7fffu;
  return out - ((out * DivideByM<M>::magic) >> DivideByM<M>::shift) * static_cast<std::uint32_t>(M);
}

__attribute__((target("avx2"))) inline LaneMask lanesEqual(Lanes index, const Lanes* stop, int stopCount) {
  LaneMask hit{};
  for (int j = 0; j < stopCount; ++j) hit |= index == stop[j];
  return hit;
}

// The lanes as four pairs of indices in general registers, lane 2k in the
// low half of pair k: two steps a pair, no trip through memory.
struct LanePairs {
  std::uint64_t pair[4];
  unsigned operator[](int k) const {
    const std::uint64_t p = pair[k >> 1];
    return static_cast<unsigned>((k & 1) ? p >> 32 : p & 0xffffffffu);
  }
};
__attribute__((target("avx2"), always_inline)) inline LanePairs pairsOf(Lanes lanes) {
  const __m256i v = reinterpret_cast<const __m256i&>(lanes);
  const __m128i low = _mm256_castsi256_si128(v), high = _mm256_extracti128_si256(v, 1);
  return {{static_cast<std::uint64_t>(_mm_cvtsi128_si64(low)), static_cast<std::uint64_t>(_mm_extract_epi64(low, 1)),
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(high)), static_cast<std::uint64_t>(_mm_extract_epi64(high, 1))}};
}

__attribute__((target("avx2"))) inline bool anyLane(LaneMask m) {
  std::uint64_t w[4];
  std::memcpy(w, &m, sizeof w);
  return (w[0] | w[1] | w[2] | w[3]) != 0;
}

// The indices of the sixteen draws after base as sixteen 16-bit lanes: the
// states of the first eight and of the next eight in two vectors, their
// outputs (15 bits) packed into one, output mod M by a multiply-high. The
// lanes hold draws 1-4, 9-12, 5-8 and 13-16 in this order (the packing works
// within each half).
template <int M>
__attribute__((target("avx2"))) inline __m256i wordIndices(const __m256i* mul, const __m256i* add, std::uint32_t base) {
  static_assert(DivideByM<M>::magic < 65536 && DivideByM<M>::shift >= 16);
  const __m256i b = _mm256_set1_epi32(static_cast<int>(base));
  const __m256i first = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(b, mul[0]), add[0]), 16);
  const __m256i second = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(b, mul[1]), add[1]), 16);
  const __m256i out = _mm256_and_si256(_mm256_packus_epi32(first, second), _mm256_set1_epi16(0x7fff));
  const __m256i q = _mm256_srli_epi16(_mm256_mulhi_epu16(out, _mm256_set1_epi16(static_cast<short>(DivideByM<M>::magic))),
                                      DivideByM<M>::shift - 16);
  return _mm256_sub_epi16(out, _mm256_mullo_epi16(q, _mm256_set1_epi16(static_cast<short>(M))));
}

__attribute__((target("avx2"))) inline __m256i wordsEqual(__m256i index, const __m256i* stop, int stopCount) {
  __m256i hit = _mm256_setzero_si256();
  for (int j = 0; j < stopCount; ++j) hit = _mm256_or_si256(hit, _mm256_cmpeq_epi16(index, stop[j]));
  return hit;
}

// The steps from a state to the states of the sixteen draws after it, as
// wordIndices takes them.
struct SixteenSteps {
  __m256i mul[2], add[2];
};
__attribute__((target("avx2"))) inline SixteenSteps sixteenSteps() {
  static constexpr std::array<Leap, 16> ahead = leaps<16>();
  alignas(32) std::uint32_t multipliers[16], increments[16];
  for (std::size_t k = 0; k < 16; ++k) {
    multipliers[k] = ahead[k].multiplier;
    increments[k] = ahead[k].increment;
  }
  SixteenSteps steps;
  for (int h = 0; h < 2; ++h) {
    steps.mul[h] = _mm256_load_si256(reinterpret_cast<const __m256i*>(multipliers + std::ptrdiff_t{8} * h));
    steps.add[h] = _mm256_load_si256(reinterpret_cast<const __m256i*>(increments + std::ptrdiff_t{8} * h));
  }
  return steps;
}
inline constexpr Leap kSixteen = leap(16);

// The same for the eight draws after a state, as laneIndices takes them.
struct EightSteps {
  Lanes mul, add;
};
inline EightSteps eightSteps() {
  static constexpr std::array<Leap, 8> ahead = leaps<8>();
  EightSteps steps;
  for (std::size_t k = 0; k < 8; ++k) {
    steps.mul[k] = ahead[k].multiplier;
    steps.add[k] = ahead[k].increment;
  }
  return steps;
}
inline constexpr Leap kEight = leap(8);

// The indices a draw must not pick, each in every lane: as eight 32-bit
// lanes (lanesEqual) and as sixteen 16-bit ones (wordsEqual).
struct StopVectors {
  Lanes lanes[kMostVectorStops];
  __m256i words[kMostVectorStops];
};
__attribute__((target("avx2"))) inline StopVectors stopVectorsOf(const int* stops, int stopCount) {
  StopVectors v;
  for (int j = 0; j < stopCount; ++j) {
    const auto index = static_cast<std::uint32_t>(stops[j]);
    v.lanes[j] = Lanes{index, index, index, index, index, index, index, index};
    v.words[j] = _mm256_set1_epi16(static_cast<short>(stops[j]));
  }
  return v;
}

// The sixteen 16-bit lanes as four quads in general registers.
struct WordQuads {
  std::uint64_t quad[4];
  unsigned operator[](int k) const { return static_cast<unsigned>(quad[k >> 2] >> (16 * (k & 3)) & 0xffffu); }
};
__attribute__((target("avx2"), always_inline)) inline WordQuads quadsOf(__m256i v) {
  const __m128i low = _mm256_castsi256_si128(v), high = _mm256_extracti128_si256(v, 1);
  return {{static_cast<std::uint64_t>(_mm_cvtsi128_si64(low)), static_cast<std::uint64_t>(_mm_extract_epi64(low, 1)),
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(high)), static_cast<std::uint64_t>(_mm_extract_epi64(high, 1))}};
}

template <int M>
__attribute__((target("avx2"))) bool stopWithin(std::uint32_t state, int draws, const int* stops, int stopCount) {
  const SixteenSteps steps = sixteenSteps();
  const __m256i* mul = steps.mul;
  const __m256i* add = steps.add;
  const StopVectors stopVectors = stopVectorsOf(stops, stopCount);
  const __m256i* stop = stopVectors.words;
  int done = 0;
  for (; done + 16 <= draws; done += 16) {
    const __m256i hit = wordsEqual(wordIndices<M>(mul, add, state), stop, stopCount);
    if (!_mm256_testz_si256(hit, hit)) return true;
    state = kSixteen.apply(state);
  }
  if (done < draws) {
    // Only the lanes of the draws left count.
    const __m256i order = _mm256_setr_epi16(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15);
    const __m256i left = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<short>(draws - done)), order);
    const __m256i hit = _mm256_and_si256(wordsEqual(wordIndices<M>(mul, add, state), stop, stopCount), left);
    if (!_mm256_testz_si256(hit, hit)) return true;
  }
  return false;
}

// Blind rounds' blocks (see drawInto): the indices of eight draws at a time
// in the vector unit, stored to the member table one by one; the state after
// the last block, as the scalar blocks leave it.
template <int M>
__attribute__((target("avx2"))) std::uint32_t markBlocks(std::uint32_t state, int blocks, std::uint8_t* member) {
  // Two blocks at a time in 16-bit lanes while there are two: the marks of
  // a round do not depend on the order in which they are made.
  const SixteenSteps steps = sixteenSteps();
  for (; blocks >= 2; blocks -= 2) {
    const WordQuads word = quadsOf(wordIndices<M>(steps.mul, steps.add, state));
    for (int k = 0; k < 16; ++k) member[word[k]] = 1;
    state = kSixteen.apply(state);
  }
  const EightSteps eight = eightSteps();
  for (; blocks > 0; --blocks) {
    const LanePairs word = pairsOf(laneIndices<M>(eight.mul, eight.add, state));
    for (int k = 0; k < 8; ++k) member[word[k]] = 1;
    state = kEight.apply(state);
  }
  return state;
}

// markBlocks for draws that must not pick a stop: each block's indices are
// compared with the stops before they are stored; false (the state then
// not the blocks' end) when one of them is picked.
template <int M>
__attribute__((target("avx2"))) bool markBlocksUnlessStop(std::uint32_t& state, int blocks, std::uint8_t* member,
                                                          const int* stops, int stopCount) {
  const StopVectors stop = stopVectorsOf(stops, stopCount);
  std::uint32_t s = state;
  const SixteenSteps steps = sixteenSteps();
  for (; blocks >= 2; blocks -= 2) {
    const __m256i index = wordIndices<M>(steps.mul, steps.add, s);
    const __m256i hit = wordsEqual(index, stop.words, stopCount);
    if (!_mm256_testz_si256(hit, hit)) return false;
    const WordQuads word = quadsOf(index);
    for (int k = 0; k < 16; ++k) member[word[k]] = 1;
    s = kSixteen.apply(s);
  }
  const EightSteps eight = eightSteps();
  for (; blocks > 0; --blocks) {
    const Lanes index = laneIndices<M>(eight.mul, eight.add, s);
    if (anyLane(lanesEqual(index, stop.lanes, stopCount))) return false;
    const LanePairs word = pairsOf(index);
    for (int k = 0; k < 8; ++k) member[word[k]] = 1;
    s = kEight.apply(s);
  }
  state = s;
  return true;
}

bool vectorUnitHere() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}
#endif

// Whether one of the indices that end a draw early has been picked.
inline bool picked(const std::uint8_t* member, const int* stops, int stopCount) {
  unsigned any = 0;
  for (int j = 0; j < stopCount; ++j) any |= member[stops[j]];
  return any != 0;
}

// How many of the hits are not picked yet.
inline int hitsLacking(const std::uint8_t* member, const int* hits, int hitCount) {
  int lacking = hitCount;
  for (int j = 0; j < hitCount; ++j) lacking -= member[hits[j]];
  return lacking;
}

#ifdef ZR_VECTOR_STOPS
// Rounds that only mark their picks while this many picks are missing or
// more: marking a draw costs less than counting it, and adding up the marks
// after a round about as much as counting some forty draws (measured from 32
// to 160 with BM_PicksDecided: 48 to 96 alike).
inline constexpr int kVectorBlindMissing = 64;

// countMarks in 32-byte chunks, summed by sums of absolute differences.
template <int M>
__attribute__((target("avx2"))) int countMarksWide(const std::uint8_t* member) {
  constexpr int kChunks = M / 32;
  static_assert(kChunks <= 255, "a byte lane of the sum must stay below 256");
  __m256i even = _mm256_setzero_si256(), odd = _mm256_setzero_si256();
  int c = 0;
  for (; c + 2 <= kChunks; c += 2) {
    even = _mm256_add_epi8(even, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(member + std::ptrdiff_t{32} * c)));
    odd = _mm256_add_epi8(odd, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(member + std::ptrdiff_t{32} * (c + 1))));
  }
  if (c < kChunks)
    even = _mm256_add_epi8(even, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(member + std::ptrdiff_t{32} * c)));
  const __m256i sums = _mm256_add_epi64(_mm256_sad_epu8(even, _mm256_setzero_si256()),
                                        _mm256_sad_epu8(odd, _mm256_setzero_si256()));
  const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  int count = static_cast<int>(_mm_cvtsi128_si64(half) + _mm_extract_epi64(half, 1));
  for (int i = kChunks * 32; i < M; ++i) count += member[i];
  return count;
}

// drawInto with the vector unit: the indices of eight draws at a time are
// computed in it, the member table read and written one index at a time.
// The first round only marks its picks (it draws no more than the picks
// missing) and the marks are then added up; after that each block counts
// its repeats; the last picks are taken one at a time, so that the state
// handed back is the one of the draw that completed the set. At most
// kMostVectorStops misses.
template <int M, bool decide>
__attribute__((target("avx2"))) std::uint32_t drawVector(std::uint32_t state, int size, std::uint8_t* member,
                                                         const Rejections* rejections, bool firstChecked,
                                                         bool& stopped) {
  static constexpr std::array<Leap, 8> ahead = leaps<8>();
  const EightSteps eight = eightSteps();
  const int* stops = decide ? rejections->misses().data() : nullptr;
  const int stopCount = decide ? static_cast<int>(rejections->misses().size()) : 0;
  const int* hits = decide ? rejections->hits().data() : nullptr;
  const int hitCount = decide ? static_cast<int>(rejections->hits().size()) : 0;
  const StopVectors stop = stopVectorsOf(stops, stopCount);
  int n = 0;
  while (size - n >= kVectorBlindMissing) {
    const int blocks = (size - n) / kBlock;
    if (stopCount == 0 || (n == 0 && firstChecked)) {
      state = markBlocks<M>(state, blocks, member);
    } else if (!markBlocksUnlessStop<M>(state, blocks, member, stops, stopCount)) {
      stopped = true;
      return state;
    }
    n = countMarksWide<M>(member);
    if (decide && hitCount > size - n && hitsLacking(member, hits, hitCount) > size - n) {
      stopped = true;
      return state;
    }
  }
  // While a block cannot complete the set, and (deciding) while the picks
  // missing could cover every hit: two blocks at a time while they cannot
  // (how many picks a block adds does not depend on the order of its draws).
  const SixteenSteps steps = sixteenSteps();
  while (size - n >= std::max(2 * kBlock, hitCount)) {
    const __m256i index = wordIndices<M>(steps.mul, steps.add, state);
    if (decide && stopCount > 0) {
      const __m256i hit = wordsEqual(index, stop.words, stopCount);
      if (!_mm256_testz_si256(hit, hit)) {
        stopped = true;
        return state;
      }
    }
    const WordQuads word = quadsOf(index);
    int repeats = 0;
    for (int k = 0; k < 16; ++k) {
      repeats += member[word[k]];
      member[word[k]] = 1;
    }
    n += 2 * kBlock - repeats;
    state = kSixteen.apply(state);
  }
  while (size - n >= std::max(kBlock, hitCount)) {
    const Lanes index = laneIndices<M>(eight.mul, eight.add, state);
    if (decide && stopCount > 0 && anyLane(lanesEqual(index, stop.lanes, stopCount))) {
      stopped = true;
      return state;
    }
    const LanePairs word = pairsOf(index);
    int repeats = 0;
    for (int k = 0; k < 8; ++k) {
      repeats += member[word[k]];
      member[word[k]] = 1;
    }
    n += kBlock - repeats;
    state = kEight.apply(state);
  }
  int lacking = 0;
  if (decide) {
    lacking = hitsLacking(member, hits, hitCount);
    if (lacking > size - n) {
      stopped = true;
      return state;
    }
  }
  const std::uint8_t* flag = decide ? rejections->flags() : nullptr;
  while (n < size) {
    const LanePairs word = pairsOf(laneIndices<M>(eight.mul, eight.add, state));
    for (int k = 0; k < 8; ++k) {
      const unsigned i = word[k];
      const unsigned fresh = member[i] ^ 1u;
      n += static_cast<int>(fresh);
      member[i] = 1;
      if (decide) {
        const unsigned f = flag[i] & (0u - fresh);
        lacking -= static_cast<int>(f >> 1);
        if ((f & Rejections::kMiss) != 0 || lacking > size - n) {
          stopped = true;
          return ahead[static_cast<std::size_t>(k)].apply(state);
        }
      }
      if (n == size) return ahead[static_cast<std::size_t>(k)].apply(state);
    }
    state = kEight.apply(state);
  }
  return state;
}
#endif

// member holds no mark on entry. With decide, a candidate that picks one of
// the rejections' misses, or whose picks still missing cannot cover the hits
// not yet picked, may end the draw before the set is complete: stopped is
// set, and the set and the state handed back are not the whole draw's.
// firstChecked: the caller has made sure that none of the first `size` draws
// picks a miss.
template <int M, bool decide>
std::uint32_t drawInto(std::uint32_t state, int size, std::uint8_t* member, const Rejections* rejections,
                       bool firstChecked, bool& stopped) {
  static constexpr std::array<Leap, kBlock> ahead = leaps<kBlock>();
  static_assert(kBlindMissing<M> >= kBlock, "a round draws at least one block");
#ifdef ZR_VECTOR_STOPS
  if (vectorUnitHere() && (!decide || rejections->misses().size() <= kMostVectorStops))
    return drawVector<M, decide>(state, size, member, rejections, firstChecked, stopped);
#endif
  const int* stops = decide ? rejections->misses().data() : nullptr;
  const int stopCount = decide ? static_cast<int>(rejections->misses().size()) : 0;
  const int* hits = decide ? rejections->hits().data() : nullptr;
  const int hitCount = decide ? static_cast<int>(rejections->hits().size()) : 0;
  // Looked for after every block while few, after every fourth when many.
  const int checkEvery = stopCount <= 16 ? 1 : 4;
  int n = 0, sinceCheck = 0;
  const auto shouldStop = [&] {
    if (stopCount == 0 || ++sinceCheck < checkEvery) return false;
    sinceCheck = 0;
    return picked(member, stops, stopCount);
  };
  // The hits not yet picked cannot all be picked any more. Only looked at
  // once fewer picks are missing than there are hits.
  const auto uncovered = [&] { return hitCount > size - n && hitsLacking(member, hits, hitCount) > size - n; };
  while (size - n >= kBlindMissing<M>) {
#ifdef ZR_VECTOR_STOPS
    if (stopCount <= kMostVectorStops && vectorUnitHere()) {
      const int blocks = (size - n) / kBlock;
      // A round draws no more than the picks missing, so every draw of it is
      // a pick: the first round's draws are among the first `size` ones.
      if (stopCount == 0 || (n == 0 && firstChecked)) {
        state = markBlocks<M>(state, blocks, member);
      } else if (!markBlocksUnlessStop<M>(state, blocks, member, stops, stopCount)) {
        stopped = true;
        return state;
      }
      n = countMarks<M>(member);
      if (decide && uncovered()) {
        stopped = true;
        return state;
      }
      continue;
    }
#endif
    for (int blocks = (size - n) / kBlock; blocks > 0; --blocks) {
      std::uint32_t s[kBlock];
      UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) s[k] = ahead[k].apply(state);
      UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) member[OutputMod<M>::of(outputOf(s[k]))] = 1;
      state = s[kBlock - 1];
      if (shouldStop()) {
        stopped = true;
        return state;
      }
    }
    n = countMarks<M>(member);
    if (decide && uncovered()) {
      stopped = true;
      return state;
    }
  }
  while (size - n >= kBlock) {
    std::uint32_t s[kBlock];
    UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) s[k] = ahead[k].apply(state);
    int repeats = 0;
    UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) {
      const unsigned index = OutputMod<M>::of(outputOf(s[k]));
      repeats += member[index];
      member[index] = 1;
    }
    n += kBlock - repeats;
    state = s[kBlock - 1];
    if (shouldStop() || (decide && uncovered())) {
      stopped = true;
      return state;
    }
  }
  if (!decide) {
    while (n < size) {
      std::uint32_t s[kBlock];
      UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) s[k] = ahead[k].apply(state);
      UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) {
        const unsigned index = OutputMod<M>::of(outputOf(s[k]));
        n += member[index] ^ 1;
        member[index] = 1;
        if (n == size) return s[k];
      }
      state = s[kBlock - 1];
    }
    return state;
  }
  // The last picks one at a time, each new one looked up among the misses
  // and the hits.
  if (picked(member, stops, stopCount)) {
    stopped = true;
    return state;
  }
  const std::uint8_t* flag = rejections->flags();
  int lacking = hitsLacking(member, hits, hitCount);
  if (lacking > size - n) {
    stopped = true;
    return state;
  }
  unsigned missPicked = 0;
  while (n < size) {
    std::uint32_t s[kBlock];
    UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) s[k] = ahead[k].apply(state);
    UNROLL_BLOCK for (int k = 0; k < kBlock; ++k) {
      const unsigned index = OutputMod<M>::of(outputOf(s[k]));
      const unsigned fresh = member[index] ^ 1u;
      const unsigned f = flag[index] & (0u - fresh);
      n += static_cast<int>(fresh);
      member[index] = 1;
      missPicked |= f & Rejections::kMiss;
      lacking -= static_cast<int>(f >> 1);
      if (n == size) {
        if (missPicked != 0 || lacking > 0) stopped = true;
        return s[k];
      }
      if (fresh != 0 && (missPicked != 0 || lacking > size - n)) {
        stopped = true;
        return s[k];
      }
    }
    state = s[kBlock - 1];
  }
  return state;
}
#undef UNROLL_BLOCK

void drawAnyUniverse(Random& random, int universe, int size, std::uint8_t* member) {
  for (int n = 0; n < size; ++n) {
    std::int64_t index;
    do {
      index = randomInRange(random, 1, universe) - 1;
    } while (member[index]);
    member[index] = 1;
  }
}

// "000 " … "999 "; a two-digit entry is the last three bytes of its four.
const std::array<std::array<char, 4>, 1000>& entries() {
  static const auto table = [] {
    std::array<std::array<char, 4>, 1000> t{};
    for (int i = 0; i < 1000; ++i)
      t[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                                        static_cast<char>('0' + i % 10), ' '};
    return t;
  }();
  return table;
}

}  // namespace

Rejections::Rejections(std::span<const int> misses, std::span<const int> hits, int universe) {
  for (const auto& [from, side, mark] : {std::tuple{misses, &misses_, kMiss}, std::tuple{hits, &hits_, kHit}}) {
    for (int index : from) {
      if (index < 0 || index >= universe || index >= kMaxUniverse || flag_[static_cast<std::size_t>(index)] != 0)
        continue;
      flag_[static_cast<std::size_t>(index)] = mark;
      side->push_back(index);
    }
  }
}

Rejections::Rejections(const Rejections& other) : misses_(other.misses_), hits_(other.hits_) { mark(kMiss, kHit); }

Rejections& Rejections::operator=(const Rejections& other) {
  if (this != &other) {
    mark(0, 0);
    misses_ = other.misses_;
    hits_ = other.hits_;
    mark(kMiss, kHit);
  }
  return *this;
}

void Rejections::mark(std::uint8_t miss, std::uint8_t hit) {
  for (int index : misses_) flag_[static_cast<std::size_t>(index)] = miss;
  for (int index : hits_) flag_[static_cast<std::size_t>(index)] = hit;
}

namespace {

template <int M>
bool drawDecided(Random& random, int size, BaseSet& set, const Rejections& rejections) {
  bool firstChecked = false;
#ifdef ZR_VECTOR_STOPS
  // Decided before the member table is even cleared; the set is then left
  // as it stands, incomplete.
  const auto& misses = rejections.misses();
  const int stopCount = static_cast<int>(misses.size());
  if (stopCount > 0 && stopCount <= kMostVectorStops && vectorUnitHere()) {
    if (stopWithin<M>(random.state, size, misses.data(), stopCount)) {
      set.size = size;
      return false;
    }
    firstChecked = true;
  }
#endif
  set.member.fill(0);
  bool stopped = false;
  random.state = drawInto<M, true>(random.state, size, set.member.data(), &rejections, firstChecked, stopped);
  set.size = size;
  return !stopped;
}

}  // namespace

bool drawPicks(Random& random, int universe, int width, std::int64_t size, BaseSet& set,
               const Rejections& rejections) {
  if (rejections.none() || size <= 0 || size > universe || (universe != 1000 && universe != 100))
    return drawPicks(random, universe, width, size, set) && !(size <= 0 && !rejections.hits().empty());
  set.universe = universe;
  set.width = width;
  if (rejections.rejectsSize(size, universe)) {
    set.member.fill(0);
    set.size = 0;
    return false;
  }
  const int n = static_cast<int>(size);
  return universe == 1000 ? drawDecided<1000>(random, n, set, rejections)
                          : drawDecided<100>(random, n, set, rejections);
}

bool drawPicks(Random& random, int universe, int width, std::int64_t size, BaseSet& set, std::span<const int> stopAt) {
  set.universe = universe;
  set.width = width;
  if (!stopAt.empty() && size > 0 && size <= universe && (universe == 1000 || universe == 100))
    return drawPicks(random, universe, width, size, set, Rejections(stopAt, {}, universe));
  set.member.fill(0);
  set.size = 0;
  if (size <= 0 || size > universe || universe > kMaxUniverse) return true;
  const int n = static_cast<int>(size);
  bool stopped = false;
  switch (universe) {
    case 1000:
      random.state = drawInto<1000, false>(random.state, n, set.member.data(), nullptr, false, stopped);
      break;
    case 100:
      random.state = drawInto<100, false>(random.state, n, set.member.data(), nullptr, false, stopped);
      break;
    default:
      drawAnyUniverse(random, universe, n, set.member.data());
  }
  set.size = n;
  return true;
}

void BaseSet::appendText(std::string& out) const {
  if (size <= 0) return;
  // Every member takes width digits and a blank. Each entry is written
  // whether it is a member or not, and only a member moves the end on: no
  // branch per entry. The last member's blank and the slack are cut off.
  const std::size_t step = static_cast<std::size_t>(width) + 1;
  const std::size_t start = out.size();
  out.resize(start + (static_cast<std::size_t>(size) + 1) * step);
  char* p = out.data() + start;
  const auto& table = entries();
  const std::size_t skip = 3 - static_cast<std::size_t>(width);
  for (int i = 0; i < universe; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (width == 3) {
      std::memcpy(p, table[k].data(), 4);
    } else {
      std::memcpy(p, table[k].data() + skip, step);
    }
    p += member[k] * step;
  }
  out.resize(start + static_cast<std::size_t>(size) * step - 1);
}

std::string BaseSet::text() const {
  std::string out;
  appendText(out);
  return out;
}

}  // namespace zr::search
