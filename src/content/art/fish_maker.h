#pragma once
// The fish family: every fish of the game is one Look put together from parts,
// so a catalogue of fifty stays one family and the enemies share its drawing.

#include <cstdint>
#include <string>

#include "content/art/svg_writer.h"

namespace content::fish {

enum class Tail { Fork, Fan, Crescent, Square, Veil };
enum class Dorsal { None, Sail, Spines, Ridge, Shark };
enum class Pattern { None, Stripes, Bands, Spots, Lateral, Saddle, Freckles, Scales, Plates, Skull };
enum class Eye { Round, Big, Happy, Sleepy, Mean };
enum class Mouth { Smile, Open, Pout, Frown };

struct Look {
  // Body: a profile along the length from the nose (left) to the tail root.
  double noseX = 12, rootX = 112, midY = 54;
  double topH = 28, botH = 24;  // half heights above and below the mid line
  double peak = 0.38;           // where the body is thickest, 0 nose .. 1 tail root
  double waist = 0.24;          // thickness at the tail root, as part of the thickest
  double blunt = 2.0;           // 2 is an elliptic head; more is blunter
  Tail tail = Tail::Fork;
  double tailLen = 32, tailSpread = 1.0;
  Dorsal dorsal = Dorsal::Sail;
  double dorsalH = 16, dorsalFrom = 0.3, dorsalTo = 0.72;
  int spines = 5;
  bool bellyFin = true;
  Pattern pattern = Pattern::None;
  int marks = 3;
  std::string body = "#F5A623", belly = "#FBD38A", fin = "#E07B1F", mark = "#FFF6E0";
  Eye eye = Eye::Round;
  double eyeSize = 1.0;
  bool lashes = false;
  Mouth mouth = Mouth::Smile;
  bool blush = false;
  bool brows = false;
  bool spikes = false;  // small spines all around the body, for the puffer
  bool gill = true;
  double pectoralT = 0.06, pectoralV = 0.3;  // where the side fin joins, behind the gill
  double line = 4;      // outline width
  double flap = 10;     // tail swing between the two frames, degrees
  std::uint64_t seed = 1;  // places spots and freckles
};

// splitmix64: tiny, and the same numbers on every compiler, so a fish number
// always draws the same fish.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }
  int Pick(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

// Draws the fish into the document's coordinates (wrap in a <g> to place it).
void Draw(svg::Doc& doc, const Look& look, int frame);

// The picture-book fish for a catalogue number, one seed each.
Look Catalogue(int number);

}  // namespace content::fish
