/*
 * Rotates each pixel's colour with a 3 by 3 matrix, whose products with all channel levels are
 * tabulated before the pixel pass.
 */
#include "ColorWheelFilter.h"

#include "impl/PixelRows.h"

#include <array>
#include <cmath>

namespace graphic_filter_kit {

namespace {

// The range is tested before the cast, since converting a double that does not fit in a quint8 is
// undefined. In range, adding 0.5 rounds to nearest: 99.6 becomes 100.
quint8 rounded(double x)
{
    if (x < 0)
        return 0;
    if (x > 255)
        return 255;
    return quint8(x + 0.5);
}

} // namespace

void ColorWheelFilter::apply(QImage *image) const
{
    PixelRows::convertToPixelFormat(image);
    const double theta = m_value * 0.017453292519943295;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = 0.5773502691896257;
    const double t = (1 - c) / 3;
    // Each row sums to c + 3t, which is 1, so greys keep their level. At 120 degrees c is -0.5
    // while t and k * s are 0.5, which leaves a pure exchange of channels: red moves to green,
    // green to blue and blue to red.
    const double matrix[3][3] = {
        {c + t, t - k * s, t + k * s},
        {t + k * s, c + t, t - k * s},
        {t - k * s, t + k * s, c + t},
    };
    // products[row][column][value]: the matrix entry times every channel value, so the
    // pass adds three looked-up products in the order the matrix product would.
    std::array<std::array<std::array<double, 256>, 3>, 3> products;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int value = 0; value < 256; ++value)
                products[row][column][value] = matrix[row][column] * value;
        }
    }
    PixelRows::forEach(image, [&](QRgb &p) {
        const int r = qRed(p);
        const int g = qGreen(p);
        const int b = qBlue(p);
        const double nr = products[0][0][r] + products[0][1][g] + products[0][2][b];
        const double ng = products[1][0][r] + products[1][1][g] + products[1][2][b];
        const double nb = products[2][0][r] + products[2][1][g] + products[2][2][b];
        p = qRgba(rounded(nr), rounded(ng), rounded(nb), 255);
    });
}

} // namespace graphic_filter_kit
