#pragma once
// Numbers for the model's fuzz targets, read from a fixed-size tail of the input so that the
// text in front of it (a formula, a circuit code) stays readable and mutable as text. Four bytes
// make one number: mostly plain values of every scale (0.37, 2.5e-7, -4100), sometimes a small
// integer or a value at the edge of double range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace ferinax::fuzz {

class NumberTail {
  public:
    static constexpr std::size_t BytesPerNumber = 4;

    // The last `numbers` * 4 + 1 bytes of the input (fewer when it is short, the rest zeros).
    NumberTail(std::string_view& input, std::size_t numbers) {
        const std::size_t wanted = numbers * BytesPerNumber + 1;
        const std::size_t taken = input.size() < wanted ? input.size() : wanted;
        std::memcpy(m_bytes, input.data() + input.size() - taken, taken);
        input.remove_suffix(taken);
    }

    std::uint8_t flags() const { return m_bytes[0]; }

    double number(std::size_t index) const {
        const std::uint8_t* b = m_bytes + 1 + index * BytesPerNumber;
        const double sign = (b[3] & 1) ? -1.0 : 1.0;
        switch ((b[3] >> 1) & 7) {
        case 0:
            return sign * (b[0] % 11); // 0 to 10
        case 1: {
            // Near the ends of double range.
            if (b[0] & 1) return sign * std::numeric_limits<double>::max() * (1 - b[1] / 512.0);
            return sign * std::numeric_limits<double>::denorm_min() * (1 + b[1]);
        }
        default: {
            const double mantissa = ((b[0] << 8) | b[1]) / 4096.0; // 0 to 16
            const int exponent = static_cast<std::int8_t>(b[2]) % 40;
            return sign * mantissa * std::pow(10.0, exponent);
        }
        }
    }

  private:
    static constexpr std::size_t MaxNumbers = 16;
    std::uint8_t m_bytes[1 + MaxNumbers * BytesPerNumber] = {};
};

} // namespace ferinax::fuzz
