/*
 * Paints the province map at three scales from label maps, in which a pixel holds its province
 * number, and writes the plates, the provinces' overlay pictures and their position records.
 * writeMap() drives it: renderPlate() paints a plate, savePart() cuts the large ones into sheets,
 * and provincePictures() cuts a province out with cutProvince() and tints it by depth from its
 * edge. Plates, cut-outs and records share one MapGeometry, so their positions agree only while
 * they come from the same one. The fonts must be open beforehand, or the plates come out without
 * names.
 */
#include "MapArt.h"

#include "Palette.h"
#include "Parallel.h"
#include "data/CountryData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>

namespace art {

namespace {

// Terrain, swell and speckle derive from this seed, so changing it repaints the plates at the
// three scales.
constexpr std::uint32_t kTerrainSeed = 0x4d415031;

// Distance in steps (8-connected) from every pixel to the nearest pixel of the other kind (land or sea), up to limit.
std::vector<int> coastDistance(const LabelMap& m, int limit)
{
    // A breadth-first search from the coast pixels on both sides at once; these get 0. It stays
    // within land or within sea, so the distance never crosses a shore. Pixels not reached within
    // the limit keep the limit.
    const int W = m.width, H = m.height;
    std::vector<int> d(static_cast<std::size_t>(W) * H, limit);
    std::deque<std::size_t> q;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool l = m.isLand(x, y);
            // Only the four direct neighbours make a coast pixel, though the search then spreads
            // in eight directions.
            for (int k = 0; k < 4; ++k) {
                const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                if (nx >= 0 && ny >= 0 && nx < W && ny < H && m.isLand(nx, ny) != l) {
                    d[static_cast<std::size_t>(y) * W + x] = 0;
                    q.push_back(static_cast<std::size_t>(y) * W + x);
                    break;
                }
            }
        }
    while (!q.empty()) {
        const std::size_t i = q.front();
        q.pop_front();
        const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                const std::size_t n = static_cast<std::size_t>(ny) * W + nx;
                // A pixel already at the limit is not queued, because limit > limit - 1 + 1 is
                // false. This bounds the work on open sea.
                if (m.isLand(nx, ny) == m.isLand(x, y) && d[n] > d[i] + 1) {
                    d[n] = d[i] + 1;
                    q.push_back(n);
                }
            }
    }
    return d;
}

// Smooth noise over a plate, sampled every 4 pixels and interpolated.
class NoiseField {
public:
    // The two extra columns and rows give at() a right and lower neighbour for the last pixels. A
    // width of 1888 makes 474 columns; pixel 1887 lies in cell 471 and also reads 472.
    template <class F>
    NoiseField(int w, int h, F f) : gw_(w / 4 + 2), gh_(h / 4 + 2), v_(static_cast<std::size_t>(gw_) * gh_)
    {
        for (int j = 0; j < gh_; ++j)
            for (int i = 0; i < gw_; ++i) v_[static_cast<std::size_t>(j) * gw_ + i] = f(i * 4, j * 4);
    }
    // x and y must lie inside the plate the field was built for, as there is no range check.
    double at(int x, int y) const
    {
        const std::size_t k = static_cast<std::size_t>(y / 4) * gw_ + static_cast<std::size_t>(x / 4);
        const double fx = (x % 4) / 4.0, fy = (y % 4) / 4.0;
        const double a = v_[k] + (v_[k + 1] - v_[k]) * fx, b = v_[k + gw_] + (v_[k + gw_ + 1] - v_[k + gw_]) * fx;
        return a + (b - a) * fy;
    }

private:
    int gw_, gh_;
    std::vector<double> v_;
};

// The painted map at one scale (pixel = main-map pixel x scale + offset):
// sea, land, coasts, borders, sea lanes and names.
Image renderPlate(const MapGeometry& geo, const LabelMap& m, double scale, double offX, double offY, int nameSize,
                  bool names)
{
    const int W = m.width, H = m.height;
    Image img(W, H);
    // Sea reaches its darkest colour at this depth: 40 pixels at full scale and 5 at one eighth,
    // never under 4.
    const int depthLimit = std::max(4, static_cast<int>(40 * scale));
    const auto dist = coastDistance(m, depthLimit);
    // Indexed by province number, so the numbers must stay below 256.
    std::vector<bool> isSea(256, false);
    for (const auto& p : geo.provinces()) isSea[static_cast<std::size_t>(p.no)] = p.sea;
    const double lineW = std::max(1.0, 2.0 * scale);
    // Sampling in main-map coordinates puts the same hills at the same places at the three scales.
    const NoiseField terrain(W, H, [&](int x, int y) {
        return fractalNoise(kTerrainSeed, (x - offX) / scale / 90.0, (y - offY) / scale / 90.0, 4);
    });
    const NoiseField swell(W, H, [&](int x, int y) {
        return fractalNoise(kTerrainSeed + 5, (x - offX) / scale / 60.0, (y - offY) / scale / 60.0, 2);
    });
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double X = (x - offX) / scale, Y = (y - offY) / scale; // main-map coordinates
            const int l = m.at(x, y);
            const int d = dist[static_cast<std::size_t>(y) * W + x];
            Rgba c;
            if (m.isLand(x, y)) {
                const double n = terrain.at(x, y);
                // Noise from 0.3 to 0.8 runs from light to dark green. Above 0.6 brown is mixed in
                // as well, complete at 0.85.
                c = mix(rgb(176, 184, 122), rgb(128, 142, 86), std::clamp((n - 0.3) * 2.0, 0.0, 1.0));
                if (n > 0.6) c = mix(c, rgb(132, 108, 74), std::min(1.0, (n - 0.6) * 4.0));
                // The sandy strip covers distances 0 to 3 at full scale and 0 to 1 at one eighth.
                if (d < 3 * scale + 1) c = mix(c, rgb(218, 204, 156), 0.5);
                const double g = hash01(kTerrainSeed, static_cast<int>(X), static_cast<int>(Y));
                // A speckle per main-map pixel, from 4 % darker to just under 2 % lighter.
                c = shade(c, 0.96 + 0.06 * g);
            } else {
                const double t = std::min(1.0, static_cast<double>(d) / depthLimit);
                c = mix(rgb(104, 158, 186), rgb(36, 76, 122), t);
                // Slanting wave lines, bent by the swell noise. Only the crest above 0.97 is
                // lightened, which leaves thin streaks.
                const double wave = std::sin((X + Y * 0.35) / 7.0 + swell.at(x, y) * 9.0);
                if (wave > 0.97) c = shade(c, 1.05);
                // Water belonging to a numbered sea province is a little lighter than unnumbered
                // water.
                if (l && isSea[static_cast<std::size_t>(l)]) c = shade(c, 1.1);
            }
            img.set(x, y, c);
        }
    // Borders: between provinces of the land, along the coast, and round the sea areas.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int l = m.at(x, y);
            const bool land = m.isLand(x, y);
            bool provEdge = false, coast = false, seaEdge = false;
            for (int k = 0; k < 4; ++k) {
                const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                const int nl = m.at(nx, ny);
                const bool nland = m.isLand(nx, ny);
                if (land && nland && nl != l) provEdge = true;
                if (land != nland) coast = true;
                if (!land && !nland && nl != l) seaEdge = true;
            }
            // The coast is painted on the land side only and stays one pixel wide, and it wins
            // over a province border. Province borders are blended from both sides and become two
            // pixels wide. Sea borders are left out at scales of 0.5 and below; above that they
            // are dashed by position, three pixels on and three off.
            if (coast && land)
                img.set(x, y, rgb(62, 48, 32));
            else if (provEdge)
                img.blend(x, y, rgb(92, 58, 36, 230));
            else if (seaEdge && scale > 0.5 && ((x + y) / 3) % 2 == 0)
                img.blend(x, y, rgb(214, 232, 246, 170));
        }
    // Sea lanes: neighbours of the list that meet across water.
    for (const auto& mm : geo.placements()) {
        const ProvinceSrc* p = geo.province(mm.no);
        for (int nb : p->neighbours) {
            // A pair is handled once, from its lower number, so that province's list has to
            // contain the other.
            if (nb <= p->no) continue;
            if (geo.touches(p->no, nb)) continue;
            // A neighbour without a placement has no centre to draw to and is skipped.
            const Placement* q = nullptr;
            for (const auto& o : geo.placements())
                if (o.no == nb) q = &o;
            if (!q) continue;
            const double x0 = mm.centreX * scale + offX, y0 = mm.centreY * scale + offY, x1 = q->centreX * scale + offX,
                         y1 = q->centreY * scale + offY;
            const double len = std::hypot(x1 - x0, y1 - y0);
            // At full scale dashes are 8 long with gaps of 6, so a lane of 30 gets dashes at 0-8,
            // 14-22 and 28-30. The lower bound of 0.5 keeps them visible on small plates.
            const double dash = 8 * std::max(scale, 0.5), gap = 6 * std::max(scale, 0.5);
            for (double s = 0; s < len; s += dash + gap) {
                const double a = s / len, b = std::min(len, s + dash) / len;
                const double mx = x0 + (x1 - x0) * (a + b) / 2, my = y0 + (y1 - y0) * (a + b) / 2;
                const int ix = static_cast<int>(mx), iy = static_cast<int>(my);
                // The dash's midpoint decides: over land it is dropped, so the lane seems to run
                // only across water.
                if (ix >= 0 && iy >= 0 && ix < W && iy < H && m.isLand(ix, iy)) continue;
                img.line(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b, lineW,
                         rgb(246, 240, 214, 220));
            }
        }
    }
    if (!names) return img;
    // Where a province is too small for its name at this scale, the name is left out.
    std::vector<int> minX(256, 1 << 30), maxX(256, -1), minY(256, 1 << 30), maxY(256, -1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto l = static_cast<std::size_t>(m.at(x, y));
            minX[l] = std::min(minX[l], x), maxX[l] = std::max(maxX[l], x), minY[l] = std::min(minY[l], y),
            maxY[l] = std::max(maxY[l], y);
        }
    for (const auto& pl : geo.placements()) {
        const ProvinceSrc* p = geo.province(pl.no);
        const auto n = static_cast<std::size_t>(pl.no);
        // The test applies to reduced plates only; at full scale names are written whatever the
        // room.
        if (scale < 1.0 && (maxX[n] - minX[n] < textWidth(p->name, nameSize) || maxY[n] - minY[n] < nameSize)) continue;
        TextStyle st;
        st.font = Font::Mincho;
        st.size = nameSize;
        st.bold = nameSize >= 14;
        if (p->sea) {
            st.color = rgb(236, 244, 255);
            st.outline = rgb(24, 52, 90, 200);
        } else if (p->name == "山城") {
            st.color = rgb(168, 18, 18);
            st.outline = rgb(250, 240, 210, 230);
        } else {
            st.color = rgb(48, 28, 12);
            st.outline = rgb(246, 238, 210, 220);
        }
        // The name is centred on the placement and lifted by an eighth of its size: at size 16 it
        // starts 10 pixels above the centre.
        const int tw = textWidth(p->name, nameSize);
        img.text(static_cast<int>(pl.centreX * scale + offX) - tw / 2,
                 static_cast<int>(pl.centreY * scale + offY) - nameSize / 2 - nameSize / 8, p->name, st);
    }
    return img;
}

// A province cut out of a label map: which pixels of the square are the
// province, and how far each is from the province's edge (0 outside).
struct Cut {
    // canvas is side rounded up to a power of two. The province sits in the top-left side x side
    // corner and the rest stays clear.
    int side = 0, canvas = 0;
    std::vector<int> inner; // side x side
    int at(int x, int y) const { return inner[static_cast<std::size_t>(y) * side + x]; }
};

// (sx, sy) is the square's corner in the label map. maxDepth caps the depth and has to be larger
// than the rim drawn later, otherwise no pixel would count as inside.
Cut cutProvince(const LabelMap& m, int no, int sx, int sy, int side, int maxDepth)
{
    Cut c;
    c.side = side;
    c.canvas = pow2(side);
    c.inner.assign(static_cast<std::size_t>(side) * side, 0);
    // Pixels off the map count as outside, so a province at the map's border gets a rim there.
    // Pixels beyond the square are still looked up in the map, so a tight square causes no false
    // rim.
    auto in = [&](int x, int y) {
        const int X = sx + x, Y = sy + y;
        return X >= 0 && Y >= 0 && X < m.width && Y < m.height && m.at(X, Y) == no;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!in(x, y)) continue;
            int d = maxDepth;
            // Square rings of growing radius are tested until one touches a pixel outside the
            // province. In a 5 x 5 block the outer pixels get 1, the next ring 2 and the centre 3;
            // with maxDepth 2 that centre would get 2.
            for (int r = 1; r < maxDepth && d == maxDepth; ++r)
                for (int k = -r; k <= r && d == maxDepth; ++k)
                    if (!in(x + k, y - r) || !in(x + k, y + r) || !in(x - r, y + k) || !in(x + r, y + k)) d = r;
            c.inner[static_cast<std::size_t>(y) * side + x] = d;
        }
    return c;
}

// Fill with one colour inside, a stronger rim of `rim` pixels.
Image tinted(const Cut& c, Rgba fill, Rgba rimColor, int rim)
{
    Image img(c.canvas, c.canvas);
    for (int y = 0; y < c.side; ++y)
        for (int x = 0; x < c.side; ++x) {
            const int d = c.at(x, y);
            if (d == 0) continue;
            // Depths 1 to rim take the rim colour and deeper ones the fill. Both replace the clear
            // pixel, so their alpha goes into the file unchanged.
            img.set(x, y, d <= rim ? rimColor : fill);
        }
    return img;
}

// Opaque white on the province and clear elsewhere, without a rim, so it has exactly the
// province's shape.
Image maskPicture(const Cut& c)
{
    Image img(c.canvas, c.canvas);
    for (int y = 0; y < c.side; ++y)
        for (int x = 0; x < c.side; ++x)
            if (c.at(x, y)) img.set(x, y, rgb(255, 255, 255));
    return img;
}

// The number is padded to three digits: "ZOOM", "zoom", 7 and "c01" give
// /MAP/ZOOM/country_zoom_007_c01.kds.
std::string pictName(const char* folder, const char* kind, int no, const char* suffix)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "/MAP/%s/country_%s_%03d_%s.kds", folder, kind, no, suffix);
    return buf;
}

// Only reads geo and writes files named after its own province, so calls for different provinces
// do not depend on one another. It stops at the first file that fails; those already written
// remain.
bool provincePictures(const MapGeometry& geo, const Placement& pl, const std::string& out, std::string& error)
{
    // Main map: hit mask, hover highlight and the marks of the march and raise screens.
    {
        // The depth cap of 4 is one more than the widest rim of 3 used below.
        const Cut c = cutProvince(geo.main(), pl.no, pl.zoomX, pl.zoomY, pl.zoomSide, 4);
        const Image pics[] = {
            maskPicture(c),
            tinted(c, rgb(255, 255, 236, 84), rgb(255, 226, 64), 3), // c01 hovered
            tinted(c, rgb(255, 150, 40, 96), rgb(255, 130, 20), 2),  // c02
            tinted(c, rgb(70, 170, 255, 104), rgb(40, 130, 255), 3), // c03 origin, candidates
            tinted(c, rgb(255, 56, 40, 112), rgb(230, 20, 20), 3),   // c04 destination, first call-ups
            tinted(c, rgb(70, 220, 100, 100), rgb(20, 170, 60), 3),  // c05 armies, other call-ups
            tinted(c, rgb(180, 90, 230, 100), rgb(140, 50, 200), 2), // c06
            tinted(c, rgb(40, 40, 40, 110), rgb(20, 20, 20), 2),     // c07
        };
        static const char* kSuffix[] = {"m", "c01", "c02", "c03", "c04", "c05", "c06", "c07"};
        // Pictures and suffixes are matched by position, so the two arrays must keep the same
        // order and length.
        for (int k = 0; k < 8; ++k)
            if (!pics[k].save(out + pictName("ZOOM", "zoom", pl.no, kSuffix[k]), error)) return false;
    }
    // Overview: c02 (majority) white and c04 (dominant only) grey, both tinted by the game;
    // c01 (the highlight) lights the whole province over any tint, c03 dims it.
    {
        // wideX and wideY count from the dialog's corner, while the label map starts at the map
        // area inside it, hence the subtraction.
        const Cut c = cutProvince(geo.wide(), pl.no, pl.wideX - MapGeometry::kWideX, pl.wideY - MapGeometry::kWideY,
                                  pl.wideSide, 3);
        Image c04(c.canvas, c.canvas);
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) {
                const int d = c.at(x, y);
                if (!d) continue;
                // A grey rim one pixel wide, and inside it diagonal stripes, two pixels stronger
                // and two fainter, since x + y runs through 0 to 3.
                c04.set(x, y,
                        d <= 1 ? rgb(150, 150, 150, 230)
                               : ((x + y) % 4 < 2 ? rgb(200, 200, 200, 170) : rgb(170, 170, 170, 90)));
            }
        const Image pics[] = {
            maskPicture(c),
            tinted(c, rgb(255, 246, 170, 150), rgb(255, 214, 40), 2),       // c01: lit
            tinted(c, rgb(255, 255, 255, 170), rgb(150, 150, 150, 240), 1), // c02
            tinted(c, rgb(16, 16, 28, 150), rgb(8, 8, 16, 200), 1),         // c03: dimmed
            c04,
        };
        static const char* kSuffix[] = {"m", "c01", "c02", "c03", "c04"};
        for (int k = 0; k < 5; ++k)
            if (!pics[k].save(out + pictName("WIDE", "wide", pl.no, kSuffix[k]), error)) return false;
    }
    // Mini-map: the province in each house colour.
    {
        const Cut c = cutProvince(geo.hq(), pl.no, pl.hqX, pl.hqY, pl.hqSide, 2);
        // House numbers start at 1, giving c01 to c16, with a darker shade of the same colour as
        // the rim.
        for (int h = 1; h <= 16; ++h) {
            const Rgba col = kHouseColor[h];
            const Image img = tinted(c, col, shade(col, 0.62), 1);
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "c%02d", h);
            if (!img.save(out + pictName("HQ", "hq", pl.no, suffix), error)) return false;
        }
    }
    return true;
}

// Cuts a plate into power-of-two sheets.
bool savePart(const Image& src, int sx, int sy, int w, int h, int canvasW, int canvasH, int dx, int dy,
              const std::string& path, std::string& error)
{
    // What the copied window does not cover stays transparent.
    Image img(canvasW, canvasH);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(dx + x, dy + y, src.get(sx + x, sy + y));
    return img.save(path, error);
}

} // namespace

// Builds the record file in memory: a zeroed record first, then one per placement in the order of
// placements(). A record's position therefore need not equal its countryNo.
std::vector<std::uint8_t> countryPictFile(const MapGeometry& geo)
{
    std::vector<CountryPictData> recs(1);
    std::memset(&recs[0], 0, sizeof recs[0]);
    for (const auto& pl : geo.placements()) {
        CountryPictData r;
        // Zeroing first gives padding and fields not set below fixed bytes, so equal input gives
        // an equal file.
        std::memset(&r, 0, sizeof r);
        // Narrows without a check; positions and sides have to fit 16 bits.
        auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
        r.countryNo = s16(pl.no);
        const std::int16_t zoom[3] = {s16(pl.zoomX), s16(pl.zoomY), s16(pl.zoomSide)};
        const std::int16_t wide[3] = {s16(pl.wideX), s16(pl.wideY), s16(pl.wideSide)};
        const std::int16_t hq[3] = {s16(pl.hqX), s16(pl.hqY), s16(pl.hqSide)};
        const std::int16_t mark[2] = {s16(pl.markX), s16(pl.markY)};
        const std::int16_t share[2] = {s16(pl.shareX), s16(pl.shareY)};
        const std::int16_t lord[2] = {s16(pl.lordX), s16(pl.lordY)};
        std::memcpy(r.zoomPos, zoom, sizeof zoom);
        std::memcpy(r.widePos, wide, sizeof wide);
        std::memcpy(r.hqPos, hq, sizeof hq);
        std::memcpy(r.markOfs, mark, sizeof mark);
        std::memcpy(r.shareOfs, share, sizeof share);
        std::memcpy(r.lordOfs, lord, sizeof lord);
        recs.push_back(r);
    }
    // The records are copied as they lie in memory, so the file follows the struct's layout and
    // the machine's byte order.
    std::vector<std::uint8_t> bytes(recs.size() * sizeof(CountryPictData));
    std::memcpy(bytes.data(), recs.data(), bytes.size());
    return bytes;
}

// The target folders must already exist. The first failure ends the run with a message in error
// and leaves earlier files in place.
bool writeMap(const MapGeometry& geo, const std::vector<int>& scenarioNos, const std::string& out, std::string& error)
{
    // Main map: 1888 x 1024 in a 1024-wide sheet and an 864-wide one.
    const Image mainPlate = renderPlate(geo, geo.main(), 1.0, 0, 0, 16, true);
    // The second sheet holds columns 1024 to 1887; its last 160 columns stay clear.
    if (!savePart(mainPlate, 0, 0, 1024, 1024, 1024, 1024, 0, 0, out + "/MAP/ZOOM/BgMapPlate00.kds", error) ||
        !savePart(mainPlate, 1024, 0, 864, 1024, 1024, 1024, 0, 0, out + "/MAP/ZOOM/BgMapPlate01.kds", error))
        return false;
    // Overview: the 768 x 512 dialog in a 512 and a 256 sheet; the map over the
    // dialog's inside, the frame itself left clear.
    {
        const Image wide = renderPlate(geo, geo.wide(), geo.wideScale(), geo.wideOffX(), geo.wideOffY(), 11, true);
        Image dialog(768, 512);
        dialog.paste(wide, MapGeometry::kWideX, MapGeometry::kWideY);
        // The border is drawn after the paste, which would otherwise overwrite it.
        dialog.frameRect(MapGeometry::kWideX, MapGeometry::kWideY, MapGeometry::kWideW, MapGeometry::kWideH,
                         rgb(70, 46, 26), 2);
        if (!savePart(dialog, 0, 0, 512, 512, 512, 512, 0, 0, out + "/MAP/WIDE/BgAllMapPlate00.kds", error) ||
            !savePart(dialog, 512, 0, 256, 512, 256, 512, 0, 0, out + "/MAP/WIDE/BgAllMapPlate01.kds", error))
            return false;
    }
    // Mini-map plate: a wooden frame round the drawing area at (10, 4).
    {
        const Image hq = renderPlate(geo, geo.hq(), 1.0 / 8.0, 0, 0, 0, false);
        Image plate(256, 256);
        plate.panel(0, 0, 256, 132, kWood, kGold);
        // One eighth of 1888 x 1024 is 236 x 128, so this dark field of 238 x 130 shows as a
        // one-pixel edge round the map pasted at (10, 4).
        plate.fillRect(9, 3, 238, 130, rgb(30, 20, 12));
        plate.paste(hq, 10, 4);
        // A pale band across the top where the province lists write the name of the province.
        plate.fillRoundRect(90, 11, 80, 18, 4, rgb(244, 236, 210, 215));
        plate.frameRect(90, 11, 80, 18, rgb(120, 90, 50, 200), 1);
        if (!plate.save(out + "/GRP/HqMap.kds", error)) return false;
    }
    // The provinces' pictures, a few at a time.
    const auto& pls = geo.placements();
    if (!parallelFor(
            pls.size(), [&](std::size_t k, std::string& e) { return provincePictures(geo, pls[k], out, e); }, error))
        return false;
    // The positions do not depend on the scenario, so the same bytes go into each scenario's file.
    const auto bytes = countryPictFile(geo);
    for (int s : scenarioNos) {
        char name[64];
        std::snprintf(name, sizeof name, "/DAT/SCEN_%02d/CountryPict_%02d.dat", s, s);
        std::ofstream f(out + name, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that could not be opened stays failed through the write, so this test reports
        // that case too.
        if (!f) {
            error = std::string("cannot write ") + out + name;
            return false;
        }
    }
    return true;
}

} // namespace art
