// The comparison's tolerance: what counts as a differing pixel.
#include <cstdint>
#include <vector>

#include "Referencias.h"

namespace {

TEST(ReferenciasTest, APixelDiffersOnlyWhenAChannelMovesPastTheTolerance) {
    struct Caso {
        uint32_t a, b;
        long distintos;
    };
    const uint32_t base = 0xff004d00;  // opaque dark green
    for (const Caso& c : {Caso{base, base, 0}, Caso{base, 0xff005500, 0} /* 8 steps */, Caso{base, 0xff005600, 1},
                          Caso{base, 0xf7004d00, 0}, Caso{base, 0xf6004d00, 1} /* alpha 9 steps */,
                          Caso{base, 0xff094d00, 1}, Caso{base, 0xff004d09, 1}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.b);
        EXPECT_EQ(Referencias::PixelesDistintos(reinterpret_cast<const unsigned char*>(&c.a), 4,
                                                reinterpret_cast<const unsigned char*>(&c.b), 4, 1, 1),
                  c.distintos);
    }
    // Rows are read by their stride, not their width.
    const std::vector<uint32_t> a{base, 0, base, 0}, b{base, 0xffffffff, 0xff000000, 0xffffffff};
    EXPECT_EQ(Referencias::PixelesDistintos(reinterpret_cast<const unsigned char*>(a.data()), 8,
                                            reinterpret_cast<const unsigned char*>(b.data()), 8, 1, 2),
              1);
}

} // namespace
