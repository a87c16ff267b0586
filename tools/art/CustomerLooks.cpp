/*
 * Holds the fixed table of customers and hands it out by constant reference. MakeLooks writes one
 * row per customer, turning hex colours into float colours through Hex and building the outfits
 * with O; CustomerLooks stores the table on its first call and returns the same array from then
 * on. Rows stand in the order of their number, so customer 1 is at index 0 and customer 9 at index
 * 8.
 */
#include "tools/art/Canvas.h"
#include "tools/art/CustomerLook.h"

namespace art {

namespace {

// Keeps an outfit short enough for the table. Main and accent have the same type, so swapping them
// compiles without complaint and only changes the picture.
Outfit O(Pattern p, unsigned main, unsigned accent, Neckline n) { return {p, Hex(main), Hex(accent), n}; }

std::array<CustomerLook, 9> MakeLooks() {
    using F = FaceShape;
    using N = NoseShape;
    using P = Pattern;
    using L = Neckline;
    // clang-format off
    return {{
        {1, "Mia", Hex(0xf6d2b8), Hex(0xe0707a), Hex(0x4a8fd8), Hex(0x8a5a34), 3, F::Round, 2.20f, 2.30f,
         -0.15f, 0.78f, 0.40f, 0.47f, 6, N::Button, -1.20f, true, true, Hex(0x4a6fb5), Hex(0xe24b6b),
         {{O(P::Plain, 0xff8fb1, 0xffffff, L::Round), O(P::Dots, 0x7fd3c8, 0xffffff, L::Round),
          O(P::Stripes, 0xffd45c, 0xff8a5c, L::Crew), O(P::Hearts, 0xb996f0, 0xff6f9c, L::Vee),
          O(P::Overalls, 0xfff3e0, 0x4aa3df, L::Round)}},
         true, false, false, true},
        {2, "Leo", Hex(0xe8b48e), Hex(0xc8665e), Hex(0x6b4a2b), Hex(0x3b2a1e), 1, F::Square, 2.25f, 2.35f,
         -0.05f, 0.85f, 0.36f, 0.42f, -4, N::Round, -1.25f, false, false, Hex(0x3d4a5c), Hex(0x5b3a26),
         {{O(P::Plain, 0x4caf78, 0xffffff, L::Crew), O(P::Checks, 0xe8504a, 0x8a2a2a, L::Collar),
          O(P::Stripes, 0x3f7fd6, 0xffffff, L::Crew), O(P::Stars, 0x2f3a66, 0xffd54a, L::Crew),
          O(P::Collar, 0xffc94a, 0xffffff, L::Collar)}},
         false, false, true, false},
        {3, "Zara", Hex(0x8d5a3b), Hex(0xa8424f), Hex(0x3a2416), Hex(0x1f1410), 0, F::Heart, 2.25f, 2.40f,
         -0.05f, 0.82f, 0.42f, 0.50f, 8, N::Small, -1.30f, false, true, Hex(0xe8e0d0), Hex(0xffb02e),
         {{O(P::Plain, 0xffb02e, 0xffffff, L::Vee), O(P::Stars, 0x6a4fd0, 0xfff07a, L::Round),
          O(P::Dots, 0x2fbf9f, 0xfff7e0, L::Crew), O(P::Stripes, 0xff6f91, 0xffffff, L::Round),
          O(P::Hearts, 0xfff0f5, 0xe8407a, L::Vee)}},
         true, false, false, false},
        {4, "Omar", Hex(0xc99a6e), Hex(0xa85a4e), Hex(0x4b3321), Hex(0x2a1c12), 0, F::Wide, 2.35f, 2.25f,
         0.00f, 0.88f, 0.36f, 0.40f, -2, N::Wide, -1.10f, false, false, Hex(0x6b5a45), Hex(0x2e2a28),
         {{O(P::Collar, 0x5aa0e8, 0xffffff, L::Collar), O(P::Plain, 0xd9473f, 0xffffff, L::Crew),
          O(P::Checks, 0x3c8f5a, 0x1f4d30, L::Collar), O(P::Stripes, 0xf2f2f2, 0x2e5aa8, L::Crew),
          O(P::Stars, 0xff8c3a, 0xfff4c2, L::Vee)}},
         false, true, true, false},
        {5, "Lily", Hex(0xffe0cf), Hex(0xef7f8a), Hex(0x3fae6a), Hex(0xd8893a), 4, F::Egg, 2.15f, 2.40f,
         -0.10f, 0.76f, 0.42f, 0.48f, 5, N::Button, -1.30f, true, true, Hex(0x8e6fd1), Hex(0xff7a59),
         {{O(P::Plain, 0x9fd86a, 0xffffff, L::Round), O(P::Hearts, 0xffc1d9, 0xe83a6f, L::Round),
          O(P::Stripes, 0x66c7f0, 0xffffff, L::Crew), O(P::Dots, 0xffe15c, 0xff7a59, L::Vee),
          O(P::Overalls, 0xffffff, 0xff6fa0, L::Round)}},
         true, false, false, false},
        {6, "Ben", Hex(0xa86f4c), Hex(0x9a4a45), Hex(0x2d1f14), Hex(0x1a120c), 0, F::Chubby, 2.35f, 2.30f,
         -0.15f, 0.86f, 0.38f, 0.44f, 0, N::Round, -1.20f, false, false, Hex(0x2f4f7f), Hex(0xf2f2f2),
         {{O(P::Plain, 0xff7043, 0xffffff, L::Crew), O(P::Stripes, 0x26a69a, 0xfff59d, L::Crew),
          O(P::Stars, 0x5c6bc0, 0xffffff, L::Round), O(P::Checks, 0xffca28, 0xc68a00, L::Collar),
          O(P::Collar, 0xe57373, 0xffffff, L::Collar)}},
         false, false, false, false},
        {7, "Nia", Hex(0x6b4430), Hex(0x9c3f52), Hex(0x2a1a10), Hex(0x140d08), 0, F::Oval, 2.15f, 2.45f,
         -0.05f, 0.80f, 0.43f, 0.50f, 7, N::Small, -1.35f, false, true, Hex(0x1f7a6a), Hex(0xffd23f),
         {{O(P::Plain, 0xffd23f, 0xffffff, L::Round), O(P::Dots, 0xe8407a, 0xffffff, L::Round),
          O(P::Stripes, 0x7e57c2, 0xffc6e8, L::Vee), O(P::Hearts, 0x4dd0e1, 0xffffff, L::Crew),
          O(P::Stars, 0x283593, 0xffee58, L::Round)}},
         true, false, false, true},
        {8, "Gus", Hex(0xf1c3a5), Hex(0xc86a66), Hex(0x5a7fa8), Hex(0xd8d8d8), 3, F::Long, 2.10f, 2.50f,
         0.05f, 0.80f, 0.34f, 0.38f, -6, N::Long, -1.25f, false, false, Hex(0x7a6a58), Hex(0x6b3f22),
         {{O(P::Collar, 0xa5d6a7, 0xffffff, L::Collar), O(P::Checks, 0xbf6b4a, 0x6e3a26, L::Collar),
          O(P::Plain, 0x5c88c8, 0xffffff, L::Vee), O(P::Stripes, 0xfff3c4, 0xd35f5f, L::Crew),
          O(P::Overalls, 0xf5f5f5, 0x4f7f3f, L::Crew)}},
         false, true, true, false},
        {9, "Kiko", Hex(0xd8a878), Hex(0xd0605a), Hex(0x3b2616), Hex(0x2b1b12), 1, F::Pear, 2.25f, 2.30f,
         -0.12f, 0.80f, 0.40f, 0.46f, 3, N::Button, -1.15f, true, true, Hex(0xd84a4a), Hex(0x3a3a48),
         {{O(P::Plain, 0x64b5f6, 0xffffff, L::Crew), O(P::Stripes, 0xff8a65, 0xffffff, L::Crew),
          O(P::Dots, 0x81c784, 0xfff9c4, L::Round), O(P::Stars, 0xba68c8, 0xfff176, L::Vee),
          O(P::Checks, 0xfff176, 0xf0a020, L::Collar)}},
         true, false, false, false},
    }};
    // clang-format on
}

}  // namespace

const std::array<CustomerLook, 9>& CustomerLooks() {
    // Built when first asked for, so a caller running during static initialisation still finds a
    // complete table. It is never changed afterwards, and references to its rows stay valid while
    // the program runs. A row with fewer than five outfits would still compile and leave the rest
    // value-initialised, so the count has to be checked by eye when a customer is edited.
    static const std::array<CustomerLook, 9> looks = MakeLooks();
    return looks;
}

}  // namespace art
