/*
 * Builds a numbered province map from coastlines held as longitude and latitude, then derives two
 * smaller maps, a placement record for each province and a list of neighbour pairs whose areas do
 * not meet. The build runs as one chain: coastlines are projected, filled and warped into a land
 * mask, land is shared out among province points, coastal water is shared out by distance to land,
 * and label points are found last. Each step reads arrays the step before it filled, so the order
 * matters. A label of 0 means no province, and labels are stored in eight bits. Noise seeds are
 * constants, so equal input gives an equal map. A build that returns false can leave its members
 * partly filled.
 */
#include "MapGeometry.h"

#include "Image.h" // noise

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>

namespace art {

namespace {

// Degrees, longitude first, which is the reverse of the usual spoken order.
struct LonLat {
    double lon, lat;
};

// Stylised coastlines of the three large islands (longitude, latitude).
const std::vector<LonLat> kHonshu = {
    {130.90, 34.00}, {131.15, 34.40}, {131.75, 34.68}, {132.35, 35.00}, {132.65, 35.42}, {133.05, 35.58},
    {133.35, 35.52}, {133.65, 35.50}, {134.20, 35.58}, {134.80, 35.66}, {135.15, 35.78}, {135.45, 35.56},
    {135.85, 35.66}, {136.05, 35.78}, {136.10, 36.20}, {136.60, 36.62}, {136.72, 37.05}, {137.05, 37.45},
    {137.35, 37.45}, {137.05, 36.90}, {137.30, 36.78}, {137.70, 36.96}, {138.20, 37.18}, {138.90, 37.86},
    {139.40, 38.30}, {139.80, 38.92}, {140.05, 39.60}, {140.00, 40.20}, {140.05, 40.65}, {140.35, 41.22},
    {140.90, 41.05}, {141.20, 41.25}, {141.45, 41.35}, {141.45, 40.60}, {141.75, 40.10}, {142.05, 39.50},
    {141.65, 38.90}, {141.50, 38.40}, {141.00, 38.20}, {141.00, 37.50}, {140.90, 36.90}, {140.60, 36.40},
    {140.85, 35.75}, {140.40, 35.20}, {139.85, 34.90}, {139.85, 35.30}, {139.95, 35.60}, {139.65, 35.45},
    {139.70, 35.15}, {139.15, 35.25}, {139.10, 34.85}, {138.90, 34.60}, {138.75, 35.00}, {138.50, 34.90},
    {138.20, 34.60}, {137.50, 34.65}, {137.00, 34.68}, {136.95, 34.95}, {136.65, 34.95}, {136.60, 34.50},
    {136.90, 34.30}, {136.20, 34.00}, {135.78, 33.45}, {135.15, 33.85}, {135.15, 34.30}, {135.40, 34.65},
    {135.10, 34.70}, {134.70, 34.76}, {134.10, 34.60}, {133.40, 34.40}, {132.50, 34.28}, {131.90, 34.00},
    {131.20, 33.95}};
const std::vector<LonLat> kKyushu = {
    {130.90, 33.92}, {131.20, 33.62}, {131.50, 33.70}, {131.70, 33.45}, {131.90, 33.10}, {131.90, 32.60},
    {131.50, 31.90}, {131.25, 31.40}, {130.70, 31.00}, {130.65, 31.55}, {130.20, 31.25}, {130.15, 31.85},
    {130.40, 32.40}, {130.20, 32.60}, {129.80, 32.70}, {129.70, 33.10}, {129.90, 33.45}, {130.40, 33.62}};
const std::vector<LonLat> kShikoku = {{132.00, 33.35}, {132.80, 33.95}, {133.50, 34.05}, {134.00, 34.35},
                                      {134.55, 34.20}, {134.70, 33.82}, {134.18, 33.25}, {133.50, 33.50},
                                      {133.00, 32.75}, {132.50, 32.90}};
// An ellipse given by its centre and half axes. The build turns it into a polygon, while
// fitProjection sees only the centre plus 0.4 on each side, so a half axis above 0.4 could reach
// past the fitted box. The largest here is 0.32.
struct Islet {
    LonLat at;
    double rx, ry; // degrees
};
const Islet kIslets[] = {{{138.40, 38.05}, 0.22, 0.30},
                         {{133.22, 36.20}, 0.16, 0.13},
                         {{134.85, 34.38}, 0.10, 0.24},
                         {{129.72, 33.78}, 0.08, 0.08},
                         {{129.30, 34.40}, 0.10, 0.32}};

constexpr int kCoastBand = 64;              // sea pixels nearer than this to land belong to a sea area
constexpr std::uint32_t kSeed = 0x6b616472; // fixed: the map is the same on every run

// Fits the coastlines into the main map: rotates so that the arc of the
// islands runs across the wide map, then scales to fit within a margin.
struct Projection {
    double cosA = 1, sinA = 0, scale = 1, offX = 0, offY = 0;
    // Shrinks longitude by cos 36°, about 0.81, so that a degree east and a degree north cover
    // similar lengths. One fixed latitude serves the whole map.
    double rawX(LonLat p) const { return p.lon * std::cos(36.0 * std::numbers::pi / 180.0); }
    // Gives unscaled map units. It is kept apart from apply because fitProjection needs the
    // rotated extent before a scale exists.
    void rotate(LonLat p, double& x, double& y) const
    {
        // Latitude is negated because y grows downwards in the pixel maps.
        const double ux = rawX(p), uy = -p.lat;
        x = ux * cosA - uy * sinA;
        y = ux * sinA + uy * cosA;
    }
    // Turns a position into main map pixels. Coastlines, islets and province sites must all go
    // through here: a point projected without the magnification would no longer sit on its own
    // coast.
    void apply(LonLat p, double& x, double& y) const
    {
        rotate(p, x, y);
        x = x * scale + offX;
        y = y * scale + offY;
        // The home provinces round the capital are small and crowded with
        // markers: the map is magnified round it, fading out with distance
        // (the radial map stays monotonic for a magnification below 2.2).
        double cx, cy;
        rotate(kCapitalArea, cx, cy);
        cx = cx * scale + offX;
        cy = cy * scale + offY;
        const double dx = x - cx, dy = y - cy, r2 = (dx * dx + dy * dy) / (kLensRadius * kLensRadius);
        // The factor is 1.9 at the centre and fades to 1. A point 150 pixels away gets 1 + 0.9 / e
        // = 1.33 and moves to about 200 pixels; far away the exponential vanishes and points stay
        // put.
        const double f = 1.0 + kLensGain * std::exp(-r2);
        x = cx + dx * f;
        y = cy + dy * f;
    }
    static constexpr LonLat kCapitalArea = {135.75, 34.75};
    // With this gain the radial slope never drops below about 0.6, so points on a ray keep their
    // order and the coast does not fold over itself.
    static constexpr double kLensGain = 0.9, kLensRadius = 150.0;
};

// Tries whole degrees from 0 to 40 and keeps the angle that allows the largest scale. On a tie the
// smaller angle stays, because only a strictly larger scale replaces it.
Projection fitProjection()
{
    Projection best;
    double bestScale = 0;
    for (int deg = 0; deg <= 40; ++deg) {
        Projection p;
        const double a = deg * std::numbers::pi / 180.0;
        p.cosA = std::cos(a);
        p.sinA = std::sin(a);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const auto* poly : {&kHonshu, &kKyushu, &kShikoku})
            for (const auto& q : *poly) {
                double x, y;
                p.rotate(q, x, y);
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        for (const auto& is : kIslets) {
            double x, y;
            p.rotate(is.at, x, y);
            minX = std::min(minX, x - 0.4), maxX = std::max(maxX, x + 0.4), minY = std::min(minY, y - 0.4),
            maxY = std::max(maxY, y + 0.4);
        }
        // The fit ignores the magnification in apply, so the margins have to absorb it. That shift
        // peaks at about 58 pixels, roughly 106 pixels from the centre, which is less than either
        // margin.
        const double marginX = 110, marginY = 70;
        // The tighter of the two directions sets the scale, so the shape fits both ways without
        // being stretched.
        const double s = std::min((MapGeometry::kMainW - 2 * marginX) / (maxX - minX),
                                  (MapGeometry::kMainH - 2 * marginY) / (maxY - minY));
        if (s > bestScale) {
            bestScale = s;
            best = p;
            best.scale = s;
            // Half of the free width goes to each side; subtracting minX * s then brings the
            // leftmost point to that edge. The next line does the same for the height.
            best.offX = (MapGeometry::kMainW - (maxX - minX) * s) / 2 - minX * s;
            best.offY = (MapGeometry::kMainH - (maxY - minY) * s) / 2 - minY * s;
        }
    }
    return best;
}

// Scanline fill of a polygon into a mask.
void fillPolygon(std::vector<std::uint8_t>& mask, int w, int h, const std::vector<std::pair<double, double>>& pts)
{
    // Pixels are only ever set to 1 and never cleared, so several calls on one mask give the union
    // of the shapes.
    std::vector<double> xs;
    for (int y = 0; y < h; ++y) {
        // Rows are tested at the pixel centre, which matches the half pixel used for the columns
        // below.
        const double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            // The last point joins back to the first, so outlines are listed without repeating
            // their start.
            const auto& b = pts[(i + 1) % pts.size()];
            // An edge counts only when its ends fall on different sides, with a point exactly on
            // the line taken as above it. A corner on the line is therefore not counted twice for
            // a passing outline, the crossings come in pairs, and a level edge is skipped before
            // it could divide by zero.
            if ((a.second <= sy) != (b.second <= sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // A pixel is filled when its centre lies between the two crossings. Crossings at 3.2
            // and 6.9 give ceil(2.7) = 3 and floor(6.4) = 6, so pixels 3 to 6. The clamps cut off
            // what lies beyond the map.
            const int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
            const int x1 = std::min(w - 1, static_cast<int>(std::floor(xs[k + 1] - 0.5)));
            for (int x = x0; x <= x1; ++x) mask[static_cast<std::size_t>(y) * w + x] = 1;
        }
    }
}

// A displacement field of smooth noise, sampled every 4 pixels and interpolated.
class Warp {
public:
    // The two extra columns and rows give apply a right and lower sample to blend with even in the
    // last cell. For a width of 10 there are 4 columns: x = 9 falls in cell 2 and needs column 3.
    Warp(int w, int h, double amp, double freq, std::uint32_t seed)
        : gw_(w / 4 + 2), gh_(h / 4 + 2), dx_(static_cast<std::size_t>(gw_) * gh_), dy_(dx_.size())
    {
        for (int j = 0; j < gh_; ++j)
            for (int i = 0; i < gw_; ++i) {
                const std::size_t k = static_cast<std::size_t>(j) * gw_ + i;
                // A noise value of 0.5 means no shift; 0.75 with an amplitude of 22 shifts by 11
                // pixels. The two directions use different seeds so that they do not move
                // together, and callers space their own seeds by more than 2 to keep the fields
                // distinct.
                dx_[k] = (fractalNoise(seed + 1, i * 4 * freq, j * 4 * freq, 3) - 0.5) * 2 * amp;
                dy_[k] = (fractalNoise(seed + 2, i * 4 * freq, j * 4 * freq, 3) - 0.5) * 2 * amp;
            }
    }
    // Returns the pixel's own position plus the blended shift. The input must lie inside the size
    // given to the constructor, but the result may fall outside the map, so a caller that uses it
    // as an index must check it.
    void apply(int x, int y, double& px, double& py) const
    {
        const int i = x / 4, j = y / 4;
        // The fraction within the cell: x = 6 lies in cell 1 at 0.5, halfway between samples 1 and
        // 2.
        const double fx = (x % 4) / 4.0, fy = (y % 4) / 4.0;
        auto lerp = [&](const std::vector<double>& v) {
            const std::size_t k = static_cast<std::size_t>(j) * gw_ + i;
            const double a = v[k] + (v[k + 1] - v[k]) * fx;
            const double b = v[k + gw_] + (v[k + gw_ + 1] - v[k + gw_]) * fx;
            return a + (b - a) * fy;
        };
        px = x + lerp(dx_);
        py = y + lerp(dy_);
    }

private:
    // The declaration order matters: the sizes must be set before dx_, and dx_ before dy_, which
    // copies its length.
    int gw_, gh_;
    std::vector<double> dx_, dy_;
};

// For values from 0 up: 16 stays 16, 17 becomes 24.
int roundUp8(int v) { return (v + 7) / 8 * 8; }

// Samples a label map down by point sampling (pixel x of the result shows
// source pixel (x + 0.5 - offX) / scale; beyond the source is open sea);
// every province keeps at least the pixel of its label point.
LabelMap sampleDown(const LabelMap& src, int w, int h, double scale, double offX, double offY,
                    const std::vector<Placement>& centres)
{
    LabelMap out;
    out.width = w;
    out.height = h;
    out.label.assign(static_cast<std::size_t>(w) * h, 0);
    out.land.assign(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = (x + 0.5 - offX) / scale, fy = (y + 0.5 - offY) / scale;
            // The test comes before the conversion to int, which cuts towards zero and would turn
            // -0.5 into a valid column 0.
            if (fx < 0 || fy < 0 || fx >= src.width || fy >= src.height) continue;
            const int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
            out.label[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(src.at(sx, sy));
            out.land[static_cast<std::size_t>(y) * w + x] = src.isLand(sx, sy) ? 1 : 0;
        }
    // Point sampling can step over a province entirely. Its label point is then written by hand,
    // which also gives growSmallLand a pixel to start from.
    std::vector<bool> present(256, false);
    for (auto v : out.label) present[v] = true;
    for (const auto& c : centres)
        if (!present[static_cast<std::size_t>(c.no)]) {
            const int x = std::clamp(static_cast<int>(c.centreX * scale + offX), 0, w - 1);
            const int y = std::clamp(static_cast<int>(c.centreY * scale + offY), 0, h - 1);
            // Only the label is forced; the land mask keeps its sampled value.
            out.label[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(c.no);
        }
    return out;
}

// Grows a land province that is too small at a scale over the water next to
// it (within the box), one ring at a time, until it has `minArea` pixels.
void growSmallLand(LabelMap& m, int no, int minArea, int left, int top, int right, int bottom)
{
    // No bounds are checked here, so the box passed in, whose edges are inclusive, must lie inside
    // the map.
    auto idx = [&](int x, int y) { return static_cast<std::size_t>(y) * m.width + x; };
    // The area is counted over the whole map, though growth is confined to the box.
    int area = 0;
    for (auto v : m.label) area += v == no;
    while (area < minArea) {
        // A full ring is collected before anything is written. Writing during the scan would let
        // new pixels count as neighbours at once and stretch the province to the right and
        // downwards.
        std::vector<std::size_t> ring;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                // Land of other provinces is never taken, but water that already carries a sea
                // area's label can be.
                if (m.land[idx(x, y)]) continue;
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx >= 0 && ny >= 0 && nx < m.width && ny < m.height && m.at(nx, ny) == no) {
                        ring.push_back(idx(x, y));
                        break;
                    }
                }
            }
        // With no free water beside it, or no pixel at all to start from, the province stays below
        // the minimum. Without this exit the loop would not end.
        if (ring.empty()) return;
        for (std::size_t i : ring) {
            // The last ring may be used only in part, so growth stops exactly at minArea.
            if (area >= minArea) break;
            m.label[i] = static_cast<std::uint8_t>(no);
            m.land[i] = 1;
            ++area;
        }
    }
}

// Starts inside out, so the first added point sets all four edges. The emptiness test needs only
// maxX because added coordinates are never negative.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    void add(int x, int y)
    {
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
    bool empty() const { return maxX < 0; }
};

// Indexed by label, one entry for each eight-bit value. Label 0 is skipped, so entry 0 stays
// empty.
std::vector<Box> boxes(const LabelMap& m)
{
    std::vector<Box> b(256);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (int l = m.at(x, y)) b[static_cast<std::size_t>(l)].add(x, y);
    return b;
}

// The square of a box: side a multiple of 8 with a pixel of margin, moved
// back inside the map where it would stick out (it still covers the box).
void square(const Box& b, int mapW, int mapH, int& x, int& y, int& side)
{
    x = std::max(0, b.minX - 1);
    y = std::max(0, b.minY - 1);
    // The + 2 takes in the last pixel and one of margin. A box from 10 to 20 on both axes starts
    // at 9, needs 13 pixels and gets a side of 16, covering 9 to 24.
    side = roundUp8(std::max(b.maxX + 2 - x, b.maxY + 2 - y));
    // On a map 24 wide, the same square moves back from 9 to 8 and covers 8 to 23. The outer max
    // keeps the corner at 0 when the side exceeds the map.
    x = std::max(0, std::min(x, mapW - side));
    y = std::max(0, std::min(y, mapH - side));
}

} // namespace

// Returns null for a number not in the list. The pointer leads into provinces_, so do not keep it
// across another build.
const ProvinceSrc* MapGeometry::province(int no) const
{
    for (const auto& p : provinces_)
        if (p.no == no) return &p;
    return nullptr;
}

bool MapGeometry::build(const std::vector<ProvinceSrc>& provinces, const std::vector<SiteSrc>& extraSites,
                        std::string& error)
{
    // Works on its own copy, and the pointers gathered further down lead into it. The list must
    // not change while they are in use.
    provinces_ = provinces;
    mismatches_.clear();
    // Sized 75 so that numbers 1 to 74 index it directly; the range check below has to run before
    // this table is read.
    std::vector<bool> seen(75, false);
    for (const auto& p : provinces_) {
        if (p.no < 1 || p.no > 74) {
            error = "provinces.tsv line " + std::to_string(p.line) + ": province number " + std::to_string(p.no) +
                    " outside 1..74";
            return false;
        }
        if (seen[static_cast<std::size_t>(p.no)]) {
            error = "provinces.tsv line " + std::to_string(p.line) + ": province number " + std::to_string(p.no) +
                    " appears twice";
            return false;
        }
        seen[static_cast<std::size_t>(p.no)] = true;
    }
    const int W = kMainW, H = kMainH;
    const Projection proj = fitProjection();

    // Land: the coastlines filled, then warped by noise for a natural coast.
    std::vector<std::uint8_t> base(static_cast<std::size_t>(W) * H, 0);
    for (const auto* poly : {&kHonshu, &kKyushu, &kShikoku}) {
        std::vector<std::pair<double, double>> pts;
        for (const auto& q : *poly) {
            double x, y;
            proj.apply(q, x, y);
            pts.emplace_back(x, y);
        }
        fillPolygon(base, W, H, pts);
    }
    for (const auto& is : kIslets) {
        std::vector<std::pair<double, double>> pts;
        // Each of the 24 corners, 15 degrees apart, is projected on its own, so the magnification
        // bends islets like the coastlines.
        for (int k = 0; k < 24; ++k) {
            const double a = k * 2 * std::numbers::pi / 24;
            double x, y;
            proj.apply({is.at.lon + is.rx * std::cos(a), is.at.lat + is.ry * std::sin(a)}, x, y);
            pts.emplace_back(x, y);
        }
        fillPolygon(base, W, H, pts);
    }
    // The first warp roughens the shore, the second makes borders on land wander, and the third
    // does so for borders between sea areas.
    const Warp coastWarp(W, H, 7.0, 1 / 30.0, kSeed);
    const Warp landWarp(W, H, 22.0, 1 / 60.0, kSeed + 10);
    const Warp seaWarp(W, H, 12.0, 1 / 40.0, kSeed + 20);
    main_.width = W;
    main_.height = H;
    main_.land.assign(static_cast<std::size_t>(W) * H, 0);
    main_.label.assign(static_cast<std::size_t>(W) * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double wx, wy;
            // Every target pixel looks up the source pixel it shows. Pushing source pixels
            // outwards instead would leave holes.
            coastWarp.apply(x, y, wx, wy);
            // Rounds to the nearest pixel. Floor is needed because the warp can give negative
            // positions: -0.7 becomes -1 and is rejected, where a plain conversion would yield 0.
            const int sx = static_cast<int>(std::floor(wx + 0.5)), sy = static_cast<int>(std::floor(wy + 0.5));
            if (sx >= 0 && sy >= 0 && sx < W && sy < H && base[static_cast<std::size_t>(sy) * W + sx])
                main_.land[static_cast<std::size_t>(y) * W + x] = 1;
        }

    // Land components, so that an island's pixels go only to the provinces on it.
    std::vector<int> comp(static_cast<std::size_t>(W) * H, -1);
    int compCount = 0;
    for (int y0 = 0; y0 < H; ++y0)
        for (int x0 = 0; x0 < W; ++x0) {
            const std::size_t i0 = static_cast<std::size_t>(y0) * W + x0;
            // Each land pixel not yet numbered starts a new flood fill. Only the four direct
            // neighbours join, so land touching at a corner alone counts as separate islands.
            if (!main_.land[i0] || comp[i0] >= 0) continue;
            std::deque<std::size_t> q{i0};
            comp[i0] = compCount;
            while (!q.empty()) {
                const std::size_t i = q.front();
                q.pop_front();
                const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const std::size_t n = static_cast<std::size_t>(ny) * W + nx;
                    if (main_.land[n] && comp[n] < 0) {
                        // Marked when queued, not when taken out, so no pixel enters the queue
                        // twice.
                        comp[n] = compCount;
                        q.push_back(n);
                    }
                }
            }
            ++compCount;
        }

    // Sites of the provinces: the centre the province list gives.
    std::map<int, std::pair<double, double>> site;
    for (const auto& p : provinces_) {
        double x, y;
        proj.apply({p.lon, p.lat}, x, y);
        if (x < 0 || y < 0 || x >= W || y >= H) {
            error = "provinces.tsv line " + std::to_string(p.line) + ": the centre of " + p.name + " lies off the map";
            return false;
        }
        site[p.no] = {x, y};
    }

    // Accepts any coordinates and answers false outside the map, which lets snap probe past the
    // edges.
    auto landAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < W && y < H && main_.land[static_cast<std::size_t>(y) * W + x];
    };
    // Moves a site onto the nearest pixel of the wanted kind (land, or sea at least `clear` from land).
    std::vector<int> coastDist; // filled below for sea
    // Searches square rings of growing radius and takes the first hit, so nearest means the larger
    // of the two axis distances. The site moves to a pixel centre. One that already fits keeps its
    // exact position, and one with no hit within 399 pixels is left as it was.
    auto snap = [&](std::pair<double, double>& s, auto&& ok) {
        const int cx = static_cast<int>(s.first), cy = static_cast<int>(s.second);
        if (ok(cx, cy)) return;
        for (int r = 1; r < 400; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    // Skips the inside of the ring, which smaller radii have already covered.
                    if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                    if (ok(cx + dx, cy + dy)) {
                        s = {cx + dx + 0.5, cy + dy + 0.5};
                        return;
                    }
                }
    };
    std::vector<const ProvinceSrc*> landProv, seaProv;
    for (const auto& p : provinces_) (p.sea ? seaProv : landProv).push_back(&p);
    // Only land sites can be moved now; sea sites need the coast distances computed later.
    for (const auto* p : landProv) snap(site[p->no], landAt);

    // Every point a land province grows from: its centre and the further sites.
    struct Point {
        int no;
        double x, y;
    };
    // Several points may carry one number, which lets a province follow a shape that a single
    // centre would cut short.
    std::vector<Point> points;
    for (const auto* p : landProv) points.push_back({p->no, site[p->no].first, site[p->no].second});
    for (const auto& e : extraSites) {
        const ProvinceSrc* p = nullptr;
        for (const auto& q : provinces_)
            if (q.name == e.name) p = &q;
        if (!p || p->sea) {
            error = "art/sites.tsv line " + std::to_string(e.line) + ": " + e.name +
                    " is no land province of provinces.tsv";
            return false;
        }
        std::pair<double, double> xy;
        proj.apply({e.lon, e.lat}, xy.first, xy.second);
        snap(xy, landAt);
        points.push_back({p->no, xy.first, xy.second});
    }
    // Land pixels: the nearest point on the same island, measured at a warped position.
    std::vector<std::vector<Point>> byComp(static_cast<std::size_t>(compCount));
    // This lookup relies on the points standing on land, because comp is -1 on water.
    for (const auto& pt : points)
        byComp[static_cast<std::size_t>(comp[static_cast<std::size_t>(pt.y) * W + static_cast<std::size_t>(pt.x)])]
            .push_back(pt);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            if (!main_.land[i]) continue;
            // An island without any point falls back to all points, so its pixels still get a
            // province instead of label 0.
            const auto& cands =
                byComp[static_cast<std::size_t>(comp[i])].empty() ? points : byComp[static_cast<std::size_t>(comp[i])];
            double px, py;
            landWarp.apply(x, y, px, py);
            double best = 1e18;
            int bestNo = 0;
            for (const auto& pt : cands) {
                // Squared distances suffice for comparing. On a tie the earlier point wins, and
                // province centres come before further sites.
                const double d = (px - pt.x) * (px - pt.x) + (py - pt.y) * (py - pt.y);
                if (d < best) best = d, bestNo = pt.no;
            }
            main_.label[i] = static_cast<std::uint8_t>(bestNo);
        }

    // Sea: distance to land and the nearest land province, by a breadth-first walk from the coast.
    coastDist.assign(static_cast<std::size_t>(W) * H, 1 << 20);
    std::vector<std::uint8_t> nearLand(static_cast<std::size_t>(W) * H, 0);
    {
        std::deque<std::size_t> q;
        for (std::size_t i = 0; i < coastDist.size(); ++i)
            if (main_.land[i]) {
                coastDist[i] = 0;
                // Each land pixel starts the walk with its own label, so the water inherits the
                // province of the shore that reaches it first. Land labels must be complete by
                // now.
                nearLand[i] = main_.label[i];
                q.push_back(i);
            }
        while (!q.empty()) {
            const std::size_t i = q.front();
            q.pop_front();
            // Stops at 104, beyond the 80 pixels that the sea labelling looks at, which saves
            // walking the whole ocean.
            if (coastDist[i] >= kCoastBand + 40) continue;
            const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const std::size_t n = static_cast<std::size_t>(ny) * W + nx;
                    // All sources start at 0 and each step, diagonals included, costs 1, so the
                    // first value written is already the shortest.
                    if (coastDist[n] > coastDist[i] + 1) {
                        coastDist[n] = coastDist[i] + 1;
                        nearLand[n] = nearLand[i];
                        q.push_back(n);
                    }
                }
        }
    }
    // At least 14 pixels from land, which keeps sea sites off the shoreline.
    auto seaOk = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < W && y < H && !main_.land[static_cast<std::size_t>(y) * W + x] &&
               coastDist[static_cast<std::size_t>(y) * W + x] >= 14;
    };
    for (const auto* p : seaProv) snap(site[p->no], seaOk);

    // Which sea areas each land province touches, from the list (either side).
    std::map<int, std::vector<const ProvinceSrc*>> seaOf;
    // A link named by either side counts. The inner loop adds a sea area only when the sea's own
    // list has not already done so.
    for (const auto* s : seaProv) {
        for (int nb : s->neighbours) seaOf[nb].push_back(s);
        for (const auto* l : landProv)
            if (std::find(l->neighbours.begin(), l->neighbours.end(), s->no) != l->neighbours.end() &&
                std::find(seaOf[l->no].begin(), seaOf[l->no].end(), s) == seaOf[l->no].end())
                seaOf[l->no].push_back(s);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            // The cheap test comes first so that noise is not computed for open sea. It also caps
            // the wandering edge at 80 pixels.
            if (main_.land[i] || coastDist[i] > kCoastBand + 16) continue;
            // The outer edge of the coastal water wanders, so sea areas do not end in straight lines.
            if (coastDist[i] > kCoastBand + (fractalNoise(kSeed + 30, x / 50.0, y / 50.0, 3) - 0.5) * 40) continue;
            // Water off a province with no listed sea area stays at 0.
            const auto it = seaOf.find(nearLand[i]);
            if (it == seaOf.end()) continue;
            double px, py;
            seaWarp.apply(x, y, px, py);
            double best = 1e18;
            int bestNo = 0;
            // Only sea areas linked to the nearest land province compete, so an unrelated site
            // that happens to be closer cannot claim this water.
            for (const auto* p : it->second) {
                const auto& s = site[p->no];
                const double d = (px - s.first) * (px - s.first) + (py - s.second) * (py - s.second);
                if (d < best) best = d, bestNo = p->no;
            }
            main_.label[i] = static_cast<std::uint8_t>(bestNo);
        }
    // A sea area that got no water (no coast of its own) takes the open sea round its site.
    {
        std::vector<int> count(256, 0);
        for (auto v : main_.label) ++count[v];
        for (const auto* p : seaProv) {
            if (count[static_cast<std::size_t>(p->no)] > 0) continue;
            const auto& s = site[p->no];
            // The square only bounds the search; the test below cuts it to a disc of radius 40,
            // since 1600 is 40 squared. It takes unlabelled water only, so no other area loses
            // pixels.
            for (int y = static_cast<int>(s.second) - 40; y <= static_cast<int>(s.second) + 40; ++y)
                for (int x = static_cast<int>(s.first) - 40; x <= static_cast<int>(s.first) + 40; ++x) {
                    if (x < 0 || y < 0 || x >= W || y >= H) continue;
                    const std::size_t i = static_cast<std::size_t>(y) * W + x;
                    const double dx = x - s.first, dy = y - s.second;
                    if (!main_.land[i] && main_.label[i] == 0 && dx * dx + dy * dy <= 1600)
                        main_.label[i] = static_cast<std::uint8_t>(p->no);
                }
        }
    }

    // Label points: the pixel of each province farthest from its border.
    std::vector<int> inner(static_cast<std::size_t>(W) * H, 1 << 20);
    {
        std::deque<std::size_t> q;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * W + x;
                const int l = main_.label[i];
                if (!l) continue;
                // The map edge tests must stand first: they stop the evaluation before a neighbour
                // index could leave the array.
                const bool edge = x == 0 || y == 0 || x == W - 1 || y == H - 1 || main_.label[i - 1] != l ||
                                  main_.label[i + 1] != l || main_.label[i - W] != l || main_.label[i + W] != l;
                if (edge) {
                    inner[i] = 0;
                    q.push_back(i);
                }
            }
        while (!q.empty()) {
            const std::size_t i = q.front();
            q.pop_front();
            const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                const std::size_t n = static_cast<std::size_t>(ny) * W + nx;
                // The walk stays within one label, so the value counts steps to the border of the
                // pixel's own province.
                if (main_.label[n] == main_.label[i] && inner[n] > inner[i] + 1) {
                    inner[n] = inner[i] + 1;
                    q.push_back(n);
                }
            }
        }
    }
    // Starts at -1 so that a province made only of border pixels, whose value is 0, still gets a
    // label point. A remaining -1 therefore means it has no pixels.
    std::vector<int> bestInner(256, -1);
    placements_.clear();
    std::vector<Placement> byNo(256);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            const int l = main_.label[i];
            // Ties go to the pixel nearest the site, so the label stays where the province's heart is.
            if (l && inner[i] > bestInner[static_cast<std::size_t>(l)]) {
                bestInner[static_cast<std::size_t>(l)] = inner[i];
                byNo[static_cast<std::size_t>(l)].centreX = x;
                byNo[static_cast<std::size_t>(l)].centreY = y;
            }
        }
    std::vector<Placement> centres;
    for (const auto& p : provinces_) {
        if (bestInner[static_cast<std::size_t>(p.no)] < 0) {
            error = "provinces.tsv line " + std::to_string(p.line) + ": " + p.name + " has no area on the map";
            return false;
        }
        Placement c;
        c.no = p.no;
        c.centreX = byNo[static_cast<std::size_t>(p.no)].centreX;
        c.centreY = byNo[static_cast<std::size_t>(p.no)].centreY;
        centres.push_back(c);
    }

    // The overview map: the whole of the provinces in the fit box, centred, at one scale.
    {
        // Merges the boxes of all labels; unlabelled open sea does not count towards the fitted
        // area.
        const auto all = boxes(main_);
        Box b;
        for (std::size_t l = 1; l < all.size(); ++l)
            if (!all[l].empty()) {
                b.add(all[l].minX, all[l].minY);
                b.add(all[l].maxX, all[l].maxY);
            }
        // The fit limits are measured in the same frame as kWideX and kWideY, while wide_ starts
        // at its own corner, so the origin is taken off here and added back to the placements
        // below.
        const int left = kWideFitLeft - kWideX, top = kWideFitTop - kWideY;
        const int availW = kWideFitRight - kWideFitLeft + 1, availH = kWideFitBottom - kWideFitTop + 1;
        const int bw = b.maxX - b.minX + 1, bh = b.maxY - b.minY + 1;
        wideScale_ = std::min(double(availW) / bw, double(availH) / bh);
        // Centres the scaled box in the space available, then subtracts its scaled start, because
        // sampleDown maps from the main map's own origin.
        wideOffX_ = left + (availW - bw * wideScale_) / 2 - b.minX * wideScale_;
        wideOffY_ = top + (availH - bh * wideScale_) / 2 - b.minY * wideScale_;
        wide_ = sampleDown(main_, kWideW, kWideH, wideScale_, wideOffX_, wideOffY_, centres);
        // Runs after sampling, which has left each land province a pixel to grow from. Provinces
        // are handled in list order, so an earlier one gets first claim on shared water.
        for (const auto& p : provinces_)
            if (!p.sea) growSmallLand(wide_, p.no, kWideMinLandArea, left, top, left + availW - 1, top + availH - 1);
    }
    // One pixel for each 8 by 8 block, read near its middle: x = 0 samples column 4. Small
    // provinces are not grown here.
    hq_ = sampleDown(main_, kHqW, kHqH, 1.0 / 8.0, 0, 0, centres);

    // Taken after growth, so the overview squares cover the added pixels too.
    const auto mainBox = boxes(main_), wideBox = boxes(wide_), hqBox = boxes(hq_);
    for (auto c : centres) {
        const auto n = static_cast<std::size_t>(c.no);
        square(mainBox[n], W, H, c.zoomX, c.zoomY, c.zoomSide);
        square(wideBox[n], wide_.width, wide_.height, c.wideX, c.wideY, c.wideSide);
        c.wideX += kWideX;
        c.wideY += kWideY;
        square(hqBox[n], kHqW, kHqH, c.hqX, c.hqY, c.hqSide);
        // These offsets count from the corner of the zoom square, so square must have filled zoomX
        // and zoomY first. They can be negative: a centre at 100 with the square at 80 gives 100 -
        // 32 - 80 = -12.
        c.lordX = c.centreX - 32 - c.zoomX;
        c.lordY = c.centreY - 46 - c.zoomY;
        c.shareX = c.centreX - 20 - c.zoomX;
        c.shareY = c.centreY + 10 - c.zoomY;
        c.markX = c.centreX + 12 - c.zoomX;
        c.markY = c.centreY - 64 - c.zoomY;
        placements_.push_back(c);
    }
    // Makes the record order depend on the province numbers, not on the order of the list.
    std::sort(placements_.begin(), placements_.end(),
              [](const Placement& a, const Placement& b) { return a.no < b.no; });

    // Neighbours of the list whose areas do not touch.
    touch_.assign(256 * 256, false);
    // Stores both directions, so looking right and down below also covers left and up. Open sea
    // and a province meeting itself are ignored.
    auto meet = [&](int a, int b) {
        if (a && b && a != b)
            touch_[static_cast<std::size_t>(a) * 256 + static_cast<std::size_t>(b)] =
                touch_[static_cast<std::size_t>(b) * 256 + static_cast<std::size_t>(a)] = true;
    };
    for (int y = 0; y + 1 < H; ++y)
        for (int x = 0; x + 1 < W; ++x) {
            meet(main_.at(x, y), main_.at(x + 1, y));
            meet(main_.at(x, y), main_.at(x, y + 1));
        }
    for (const auto& p : provinces_)
        for (int nb : p.neighbours) {
            // A pair is taken from its lower number, so one listed by both sides is reported once.
            // Numbers above 255 would fall outside the table.
            if (nb <= p.no || nb > 255) continue;
            if (!touches(p.no, nb)) {
                const ProvinceSrc* q = province(nb);
                // A mismatch is only recorded and the build still succeeds. A neighbour number
                // that is not in the list appears with a question mark as its name.
                mismatches_.push_back(std::to_string(p.no) + " " + p.name + " - " + std::to_string(nb) + " " +
                                      (q ? q->name : "?"));
            }
        }
    return true;
}

} // namespace art
