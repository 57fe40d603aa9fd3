/*
 * Does the polygon geometry of delivery regions: area, containment, overlap, union, fitting a new
 * region to its neighbours, and one outline with a margin around several regions. Union and
 * fitting go through islem, which runs the clipper gh in degrees and tries again with a tiny shift
 * when the rings touch awkwardly. The outline takes another path: izgaraPayi paints the regions on
 * a grid in km, takes the largest patch and traces its border, and teslimSekli keeps the results
 * in a program-wide cache. Point rings hold longitude as x and latitude as y.
 */
#include "kurallar/teslim_geometri.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace teslim_geometri {
namespace detail {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kKmEnlem = 110.57;   // km per degree of latitude
constexpr double kKmBoylam = 111.32;  // km per degree of longitude at the equator

double uzunluk(double x, double y) { return std::sqrt(x * x + y * y); }

// Divides by the corner count, so the polygon must not be empty.
double ortalamaEnlem(const Cokgen &p) {
  double t = 0.0;
  for (const KonumNoktasi &k : p) t += k.lat;
  return t / static_cast<double>(p.size());
}

double boylamCarpani(double enlem) { return std::cos(enlem * kPi / 180) * kKmBoylam; }

// Crossing-number containment of (x, y) in a ring of any point type.
template <class T, class X, class Y>
bool caprazIcinde(double x, double y, const std::vector<T> &p, X px, Y py) {
  bool ic = false;
  const size_t say = p.size();
  for (size_t i = 0; i < say; ++i) {
    const T &a = p[i];
    const T &b = p[i == 0 ? say - 1 : i - 1];
    // An edge counts when exactly one end lies above y. A corner exactly at that height is
    // therefore not counted twice, and level edges, which would divide by zero below, are skipped.
    if ((py(a) > y) != (py(b) > y)) {
      const double kx = (px(b) - px(a)) * (y - py(a)) / (py(b) - py(a)) + px(a);
      // Each edge crossed to the right of the point flips the answer, so an odd count means
      // inside.
      if (x < kx) ic = !ic;
    }
  }
  return ic;
}

// A vertex of a clipping ring; links are indexes into the run's vertex list.
struct K {
  double x = 0, y = 0;
  // Neighbours along the vertex's own ring; -1 until the rings are linked in gh.
  int ileri = -1, geri = -1;
  // kesisim marks a crossing, giris the direction the trace leaves it in (true follows ileri), and
  // ziyaret that a result ring has already used it.
  bool kesisim = false, giris = false, ziyaret = false;
  // The vertex for the same crossing in the other ring, where the trace changes rings.
  int komsu = -1;
  // Position of a crossing along its own edge, from 0 to 1; crossings on one edge are sorted by
  // it.
  double alfa = 0;
};

// Sign test for "strictly opposite signs".
bool zitIsaret(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

// Doubles in the shortest form that reads back the same ("2.0" for a whole one).
std::string kisaSayi(double d) {
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d);
  std::string s(tampon, r.ptr);
  // Text that already has a point or an exponent is left as it is.
  if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

QString islemMetni(Islem i) {
  switch (i) {
    case Islem::birlesim:
      return QStringLiteral("_Islem.birlesim");
    case Islem::fark:
      return QStringLiteral("_Islem.fark");
    case Islem::kesisim:
      return QStringLiteral("_Islem.kesisim");
  }
  return {};
}

// Drops corners equal to the one before and a closing corner equal to the first: A B B C A becomes
// A B C. The clipper joins the last corner to the first itself, so a repeated one would add an
// edge without length.
Cokgen tekillestir(const Cokgen &p) {
  Cokgen s;
  s.reserve(p.size());
  for (const KonumNoktasi &k : p)
    if (s.empty() || !(s.back() == k)) s.push_back(k);
  while (s.size() >= 2 && s.back() == s.front()) s.pop_back();
  return s;
}

Noktalar derece(const Cokgen &p) {
  Noktalar s;
  s.reserve(p.size());
  // Longitude becomes x and latitude y; latLng swaps them back.
  for (const KonumNoktasi &k : p) s.push_back({k.lng, k.lat});
  return s;
}

Cokgen latLng(const Noktalar &p) {
  Cokgen s;
  s.reserve(p.size());
  for (const Nokta &n : p) s.push_back({n.y, n.x});
  return s;
}

Kutu kutu(const Cokgen &p) {
  constexpr double sonsuz = std::numeric_limits<double>::infinity();
  // The bounds start inverted so that the first corner sets them all. An empty polygon keeps them
  // inverted, and kutularAyri then reports it as apart.
  Kutu k{sonsuz, sonsuz, -sonsuz, -sonsuz};
  for (const KonumNoktasi &n : p) {
    k.enAzLat = std::min(k.enAzLat, n.lat);
    k.enAzLng = std::min(k.enAzLng, n.lng);
    k.enCokLat = std::max(k.enCokLat, n.lat);
    k.enCokLng = std::max(k.enCokLng, n.lng);
  }
  return k;
}

bool kutularAyri(const Kutu &a, const Kutu &b) {
  // Strict comparisons: boxes that merely share an edge do not count as apart.
  return a.enAzLat > b.enCokLat || b.enAzLat > a.enCokLat || a.enAzLng > b.enCokLng || b.enAzLng > a.enCokLng;
}

// Shoelace sum, positive for a counterclockwise ring with x to the right and y up. payliKenar
// depends on the sign, the other callers take the absolute value.
double isaretliAlan(const Noktalar &p) {
  double s = 0.0;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const Nokta &a = p[i == 0 ? n - 1 : i - 1];
    const Nokta &b = p[i];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

bool icinde(const Nokta &n, const Noktalar &p) {
  return caprazIcinde(
      n.x, n.y, p, [](const Nokta &k) { return k.x; }, [](const Nokta &k) { return k.y; });
}

double uzaklik(const Nokta &p, const Nokta &a, const Nokta &b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double dd = dx * dx + dy * dy;
  double t = 0;
  // t is the foot of the perpendicular, held within the segment; for a segment without length it
  // stays 0 and the distance is to its single point.
  if (dd != 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / dd, 0.0, 1.0);
  return uzunluk(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker thinning with a stack in place of recursion. The first and last points are kept,
// and a span is split at its farthest point as long as that point lies beyond the tolerance.
Noktalar sadelestir(const Noktalar &p, double tolerans) {
  if (p.size() <= 3) return p;
  std::vector<char> kalir(p.size(), 0);
  kalir.front() = kalir.back() = 1;
  std::vector<std::pair<size_t, size_t>> yigin{{0, p.size() - 1}};
  while (!yigin.empty()) {
    const auto [s, e] = yigin.back();
    yigin.pop_back();
    double enUzak = tolerans;
    size_t secilen = 0;
    for (size_t k = s + 1; k < e; ++k) {
      const double d = uzaklik(p[k], p[s], p[e]);
      if (d > enUzak) {
        enUzak = d;
        secilen = k;
      }
    }
    // Index 0 can stand for "none found", since the search starts at s + 1.
    if (secilen == 0) continue;
    kalir[secilen] = 1;
    yigin.push_back({s, secilen});
    yigin.push_back({secilen, e});
  }
  Noktalar s;
  for (size_t i = 0; i < p.size(); ++i)
    if (kalir[i]) s.push_back(p[i]);
  return s;
}

// Greiner-Hormann clipping: find all crossings, thread them into both rings, mark the direction to
// leave each one in, then trace the result by changing rings at every crossing. It returns nothing
// when the rings touch at a corner or run along each other, because the marking needs clean
// crossings; islem then shifts one ring and calls again.
std::optional<std::vector<Noktalar>> gh(const Noktalar &a, const Noktalar &b, Islem islem) {
  const size_t na = a.size(), nb = b.size();
  std::vector<K> v;
  v.reserve(na + nb + 16);
  for (const Nokta &n : a) v.push_back(K{n.x, n.y});
  for (const Nokta &n : b) v.push_back(K{n.x, n.y});
  // Intersection vertices of each edge, in the order they were found.
  std::vector<std::vector<int>> kenarA(na), kenarB(nb);
  bool kesisimVar = false;
  for (size_t i = 0; i < na; ++i) {
    const Nokta &a0 = a[i], &a1 = a[(i + 1) % na];
    const double dAx = a1.x - a0.x, dAy = a1.y - a0.y;
    const double L = uzunluk(dAx, dAy);
    for (size_t j = 0; j < nb; ++j) {
      const Nokta &b0 = b[j], &b1 = b[(j + 1) % nb];
      // Edges whose boxes do not meet cannot cross, so the costlier arithmetic is skipped.
      if (std::min(a0.x, a1.x) > std::max(b0.x, b1.x) || std::min(b0.x, b1.x) > std::max(a0.x, a1.x))
        continue;
      if (std::min(a0.y, a1.y) > std::max(b0.y, b1.y) || std::min(b0.y, b1.y) > std::max(a0.y, a1.y))
        continue;
      const double dBx = b1.x - b0.x, dBy = b1.y - b0.y;
      const double M = dAx * dBy - dAy * dBx;
      const double wx = b0.x - a0.x, wy = b0.y - a0.y;
      // M is the product of both lengths and the sine of the angle between the edges, so this
      // treats them as parallel whatever their size.
      if (std::abs(M) <= L * uzunluk(dBx, dBy) * 1e-12) {
        // Parallel edges matter when they lie on the same line, which is when the offset between
        // their starts is parallel to the edge too.
        if (std::abs(wx * dAy - wy * dAx) <= std::max(uzunluk(wx, wy), 1e-12) * L * 1e-12 && L > 0) {
          const double LL = L * L;
          const double t0 = (wx * dAx + wy * dAy) / LL;
          const double t1 = t0 + (dBx * dAx + dBy * dAy) / LL;
          // t0 and t1 place the other edge's ends along this one. With 0.5 and 1.5 the shared
          // stretch is 1.0 - 0.5 = 0.5, so the rings overlap along an edge and the run is given
          // up; mere contact at an end counts as well.
          if (std::min(std::max(t0, t1), 1.0) - std::max(std::min(t0, t1), 0.0) > -1e-9) return std::nullopt;
        }
        continue;
      }
      // Solves a0 + t * dA = b0 + u * dB; the edges meet when both t and u lie between 0 and 1.
      const double t = (dBy * wx - dBx * wy) / M;
      const double u = (wx * dAy - wy * dAx) / M;
      if (t < -1e-9 || t > 1.000000001 || u < -1e-9 || u > 1.000000001) continue;
      // A crossing this close to an edge's end is a corner touch, where inside and outside no
      // longer alternate reliably.
      if (t < 1e-9 || t > 0.999999999 || u < 1e-9 || u > 0.999999999) return std::nullopt;
      const double x = a0.x + t * dAx, y = a0.y + t * dAy;
      const int ia = static_cast<int>(v.size());
      // One crossing gets two vertices, one for each ring, linked through komsu and each with the
      // position along its own edge.
      v.push_back(K{x, y});
      v.push_back(K{x, y});
      const int ib = ia + 1;
      v[ia].kesisim = v[ib].kesisim = true;
      v[ia].alfa = t;
      v[ib].alfa = u;
      v[ia].komsu = ib;
      v[ib].komsu = ia;
      kenarA[i].push_back(ia);
      kenarB[j].push_back(ib);
      kesisimVar = true;
    }
  }
  if (!kesisimVar) {
    // Without crossings the rings are nested or apart, so one corner of each tells which.
    const bool aIcinde = icinde(a[0], b), bIcinde = icinde(b[0], a);
    switch (islem) {
      case Islem::birlesim:
        if (aIcinde) return std::vector<Noktalar>{b};
        if (bIcinde) return std::vector<Noktalar>{a};
        return std::vector<Noktalar>{a, b};
      case Islem::fark:
        if (aIcinde) return std::vector<Noktalar>{};
        return std::vector<Noktalar>{a};
      case Islem::kesisim:
        if (aIcinde) return std::vector<Noktalar>{a};
        if (bIcinde) return std::vector<Noktalar>{b};
        return std::vector<Noktalar>{};
    }
  }
  // The rings: each point's vertex, then the crossings of its edge by alpha.
  auto bagla = [&v](size_t ilk, size_t say, std::vector<std::vector<int>> &kenarlar) {
    std::vector<int> halka;
    for (size_t i = 0; i < say; ++i) {
      halka.push_back(static_cast<int>(ilk + i));
      auto &l = kenarlar[i];
      // Crossings were stored in the order the other ring's edges were visited; the trace needs
      // them in order along this edge.
      std::stable_sort(l.begin(), l.end(), [&v](int x, int y) { return v[x].alfa < v[y].alfa; });
      halka.insert(halka.end(), l.begin(), l.end());
    }
    const size_t n = halka.size();
    for (size_t i = 0; i < n; ++i) {
      v[halka[i]].ileri = halka[(i + 1) % n];
      v[halka[i]].geri = halka[(i + n - 1) % n];
    }
    return halka;
  };
  const std::vector<int> halkaA = bagla(0, na, kenarA);
  const std::vector<int> halkaB = bagla(na, nb, kenarB);
  // Whether the walk along a is inside b at its first corner; every crossing flips it.
  bool s = icinde(a[0], b);
  for (int k : halkaA)
    if (v[k].kesisim) {
      // Follow a forward where the result needs the stretch after the crossing: the part inside b
      // for an intersection, the part outside for a union or a difference.
      v[k].giris = islem == Islem::kesisim ? !s : s;
      s = !s;
    }
  s = icinde(b[0], a);
  for (int k : halkaB)
    if (v[k].kesisim) {
      // For b the union needs its stretches outside a. The intersection and the difference need
      // those inside, which in a difference form the cut edge.
      v[k].giris = islem == Islem::birlesim ? s : !s;
      s = !s;
    }
  std::vector<Noktalar> sonuc;
  // Every crossing has a vertex in a's ring, so starting from there reaches all result rings.
  for (int bas : halkaA) {
    if (!v[bas].kesisim || v[bas].ziyaret) continue;
    Noktalar halka;
    long hamle = 0;
    int simdiki = bas;
    for (;;) {
      v[simdiki].ziyaret = true;
      v[v[simdiki].komsu].ziyaret = true;
      halka.push_back({v[simdiki].x, v[simdiki].y});
      const bool ileri = v[simdiki].giris;
      int k = simdiki;
      for (;;) {
        k = ileri ? v[k].ileri : v[k].geri;
        // A bound on the steps of one ring, so that inconsistent links end in a retry and not in
        // an endless loop.
        if (++hamle > 1000000) return std::nullopt;
        if (v[k].kesisim) break;
        halka.push_back({v[k].x, v[k].y});
      }
      const int komsu = v[k].komsu;
      // The crossing reached has been used, so the ring is closed; its point is already in the
      // list and is not added again.
      if (v[komsu].ziyaret) break;
      simdiki = komsu;
    }
    if (halka.size() >= 3) sonuc.push_back(std::move(halka));
  }
  return sonuc;
}

std::vector<Cokgen> islem(const Cokgen &a, const Cokgen &b, Islem islem) {
  const Noktalar A = derece(tekillestir(a));
  const Noktalar B = derece(tekillestir(b));
  if (A.size() < 3) return {};
  // A second ring without area changes nothing in a union or a difference and leaves an
  // intersection empty.
  if (B.size() < 3) {
    if (islem == Islem::kesisim) return {};
    return {latLng(A)};
  }
  for (int i = 0; i < 6; ++i) {
    // The first try uses the exact ring. Later ones shift b by 1e-9 degrees, growing fourfold to
    // 2.56e-7, about 3 cm, which is enough to break exact contact.
    const double kayma = i == 0 ? 0.0 : 1e-9 * std::pow(4.0, i - 1);
    // Each try turns the direction by 1.1 radians, so a shift that slides along a shared edge is
    // not repeated in the same direction.
    const double aci = 1.1 * i + 0.3;
    Noktalar kaymis = B;
    for (Nokta &n : kaymis) {
      n.x += kayma * std::cos(aci);
      n.y += kayma * std::sin(aci);
    }
    if (auto halkalar = gh(A, kaymis, islem)) {
      std::vector<Cokgen> sonuc;
      sonuc.reserve(halkalar->size());
      for (const Noktalar &h : *halkalar) sonuc.push_back(latLng(h));
      return sonuc;
    }
  }
  // Reached after six degenerate tries; alanlariBirlestir and digerlerineUydur catch it and each
  // falls back in its own way.
  throw Dejenere();
}

// Pushes an outline outward by 5 m (0.005 km), working in km so that the distance is the same in
// both directions. digerlerineUydur cuts with this wider shape, which leaves a narrow gap between
// regions.
std::optional<Cokgen> payliKenar(const Cokgen &p) {
  Noktalar P = derece(tekillestir(p));
  // In degrees, about 5.5 m of latitude. It grows by half on each pass until at most 60 corners
  // remain.
  double tolerans = 5e-5;
  while (P.size() > 60) {
    P = sadelestir(P, tolerans);
    tolerans *= 1.5;
  }
  if (P.size() < 3) return std::nullopt;
  double enlem = 0.0;
  for (const Nokta &n : P) enlem += n.y;
  enlem /= static_cast<double>(P.size());
  const double cosm = std::cos(enlem * kPi / 180);
  const double c = cosm * kKmBoylam;
  Noktalar km;
  km.reserve(P.size());
  for (const Nokta &n : P) km.push_back({n.x * cosm * kKmBoylam, n.y * kKmEnlem});
  // The normals below point to the right of each edge, which is outside only on a counterclockwise
  // ring.
  if (isaretliAlan(km) < 0) std::reverse(km.begin(), km.end());
  Noktalar cikan;
  const size_t n = km.size();
  for (size_t i = 0; i < n; ++i) {
    const Nokta &o = km[(i + n - 1) % n], &m = km[i], &s = km[(i + 1) % n];
    const double e1x = m.x - o.x, e1y = m.y - o.y, e2x = s.x - m.x, e2y = s.y - m.y;
    const double l1 = uzunluk(e1x, e1y), l2 = uzunluk(e2x, e2y);
    // A corner with an edge of no length has no direction to move in.
    if (l1 == 0 || l2 == 0) continue;
    const double u1x = e1x / l1, u1y = e1y / l1, u2x = e2x / l2, u2y = e2y / l2;
    const double n1x = u1y, n1y = -u1x, n2x = u2y, n2y = -u2x;
    // A left turn is an outward corner here. It gets two points, one for each edge's normal, which
    // cuts the corner flat where a single point would stick out as a spike.
    if (u1x * u2y - u2x * u1y > 1e-9) {
      cikan.push_back({m.x + 0.005 * n1x, m.y + 0.005 * n1y});
      cikan.push_back({m.x + 0.005 * n2x, m.y + 0.005 * n2y});
      continue;
    }
    const double bx = n1x + n2x, by = n1y + n2y;
    const double bl = uzunluk(bx, by);
    // The two normals cancel when the outline doubles back on itself, leaving no direction to
    // divide by.
    if (bl < 1e-9) continue;
    const double hx = bx / bl, hy = by / bl;
    // k is the cosine of half the turn, and dividing by it keeps both edges 5 m away: a
    // right-angled inward corner has k = 0.707 and moves about 7.1 m. The floor of 0.2 limits the
    // move to 25 m.
    const double k = std::max(n1x * hx + n1y * hy, 0.2);
    cikan.push_back({m.x + hx * (0.005 / k), m.y + hy * (0.005 / k)});
  }
  if (cikan.size() < 3) return std::nullopt;
  Cokgen sonuc;
  sonuc.reserve(cikan.size());
  // Uses the same factors as the way into km, so the corners return to their place apart from the
  // shift.
  for (const Nokta &k : cikan) sonuc.push_back({k.y / kKmEnlem, k.x / c});
  return sonuc;
}

namespace {

// The grid of izgaraPayi in km: the bounds of the polygons, the margin
// around them, the cell's side and the counts of columns and rows.
struct Izgara {
  double minX, minY, pay, u;
  int n, m;
};

// A polygon's box in km, widened by the margin; kaplar uses it to turn away distant cells cheaply.
struct Genis {
  double x0, y0, x1, y1;
};

// The polygons of at least three corners in km, each thinned to at most 60
// corners, and the longitude factor `c` of their mean latitude; empty when
// none is left.
std::vector<Noktalar> kmCokgenleri(const std::vector<Cokgen> &bolgeler, double &c) {
  std::vector<const Cokgen *> tutulan;
  double enlemToplami = 0.0;
  size_t koseSayisi = 0;
  for (const Cokgen &b : bolgeler)
    if (b.size() >= 3) {
      tutulan.push_back(&b);
      for (const KonumNoktasi &k : b) enlemToplami += k.lat;
      koseSayisi += b.size();
    }
  if (tutulan.empty()) return {};
  // One longitude factor for all regions puts them on a common plane; izgaraPayi needs the same c
  // to turn the outline back into degrees.
  c = boylamCarpani(enlemToplami / static_cast<double>(koseSayisi));
  std::vector<Noktalar> cokgenler;
  for (const Cokgen *b : tutulan) {
    Noktalar d = derece(tekillestir(*b));
    double tolerans = 5e-5;
    while (d.size() > 60) {
      d = sadelestir(d, tolerans);
      tolerans *= 1.5;
    }
    // Removing repeats or thinning can leave fewer than three corners, and such a region is
    // dropped.
    if (d.size() < 3) continue;
    for (Nokta &n : d) n = {n.x * c, n.y * kKmEnlem};
    cokgenler.push_back(std::move(d));
  }
  return cokgenler;
}

// The grid over the polygons and the margin, 160 cells on the longer side
// and one more all round; none for a box without size.
std::optional<Izgara> izgaraKur(const std::vector<Noktalar> &cokgenler, double pay) {
  constexpr double sonsuz = std::numeric_limits<double>::infinity();
  double minX = sonsuz, minY = sonsuz, maxX = -sonsuz, maxY = -sonsuz;
  for (const Noktalar &p : cokgenler)
    for (const Nokta &n : p) {
      minX = std::min(minX, n.x);
      minY = std::min(minY, n.y);
      maxX = std::max(maxX, n.x);
      maxY = std::max(maxY, n.y);
    }
  const double W = (maxX + pay) - (minX - pay), H = (maxY + pay) - (minY - pay);
  const double u = std::max(W, H) / 160;
  // Written in this form so that NaN is refused too.
  if (!(u > 0)) return std::nullopt;
  // A box of 8 by 4 km, margin included, gives cells of 0.05 km and a grid of 162 by 82.
  const int n = static_cast<int>(std::ceil(W / u)) + 2;
  const int m = static_cast<int>(std::ceil(H / u)) + 2;
  return Izgara{minX, minY, pay, u, n, m};
}

// Whether the point `o` lies in the polygon `p` or within `pay2` (the
// squared margin) of its border; `g` is the polygon's box with the margin.
bool kaplar(const Noktalar &p, const Genis &g, const Nokta &o, double pay2) {
  if (o.x < g.x0 || o.x > g.x1 || o.y < g.y0 || o.y > g.y1) return false;
  if (icinde(o, p)) return true;
  const size_t say = p.size();
  for (size_t i = 0; i < say; ++i) {
    const Nokta &a = p[i], &b = p[(i + 1) % say];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double dd = dx * dx + dy * dy;
    double t = 0;
    if (dd != 0) t = std::clamp(((o.x - a.x) * dx + (o.y - a.y) * dy) / dd, 0.0, 1.0);
    const double ex = o.x - (a.x + t * dx), ey = o.y - (a.y + t * dy);
    // Squares are compared, which spares a root for each edge of each cell.
    if (ex * ex + ey * ey <= pay2) return true;
  }
  return false;
}

// The cells (row by row) whose centre some polygon covers with the margin.
std::vector<unsigned char> doluHucreler(const std::vector<Noktalar> &cokgenler, const Izgara &iz) {
  constexpr double sonsuz = std::numeric_limits<double>::infinity();
  const double pay = iz.pay, u = iz.u, minX = iz.minX, minY = iz.minY;
  const int n = iz.n, m = iz.m;
  std::vector<Genis> kutular;
  for (const Noktalar &p : cokgenler) {
    Genis g{sonsuz, sonsuz, -sonsuz, -sonsuz};
    for (const Nokta &k : p) {
      g.x0 = std::min(g.x0, k.x);
      g.y0 = std::min(g.y0, k.y);
      g.x1 = std::max(g.x1, k.x);
      g.y1 = std::max(g.y1, k.y);
    }
    kutular.push_back({g.x0 - pay, g.y0 - pay, g.x1 + pay, g.y1 + pay});
  }
  const double pay2 = pay * pay;
  std::vector<unsigned char> dolu(static_cast<size_t>(n) * m, 0);
  for (int k = 0; k < m; ++k)
    for (int l = 0; l < n; ++l) {
      // The grid starts one cell beyond the widened box, so the centre of the first column lies
      // half a cell outside it.
      const Nokta o{(l + 0.5) * u + minX - pay - u, (k + 0.5) * u + minY - pay - u};
      for (size_t i = 0; i < cokgenler.size(); ++i)
        if (kaplar(cokgenler[i], kutular[i], o, pay2)) {
          dolu[static_cast<size_t>(k) * n + l] = 1;
          break;
        }
    }
  return dolu;
}

// The patches of full cells, grown with a stack, labelled in `etiket`; the
// label of the one with the most cells (the first of equals), 0 for none.
quint32 enBuyukYama(const std::vector<unsigned char> &dolu, const Izgara &iz, std::vector<quint32> &etiket) {
  const int n = iz.n, m = iz.m;
  etiket.assign(dolu.size(), 0);
  quint32 sonEtiket = 0, enIyi = 0;
  size_t enIyiSayi = 0;
  std::vector<int> yigin;
  for (size_t i = 0; i < dolu.size(); ++i) {
    if (!dolu[i] || etiket[i]) continue;
    const quint32 e = ++sonEtiket;
    // Cells are labelled when they go onto the stack, not when they come off, so none is pushed or
    // counted twice.
    etiket[i] = e;
    yigin.assign(1, static_cast<int>(i));
    size_t sayi = 0;
    while (!yigin.empty()) {
      const int h = yigin.back();
      yigin.pop_back();
      ++sayi;
      const int k = h / n, l = h % n;
      auto it = [&](int kk, int ll) {
        if (kk < 0 || kk >= m || ll < 0 || ll >= n) return;
        const size_t j = static_cast<size_t>(kk) * n + ll;
        if (!dolu[j] || etiket[j]) return;
        etiket[j] = e;
        yigin.push_back(static_cast<int>(j));
      };
      // Only the four side neighbours join a patch; cells that touch at a corner stay separate.
      it(k, l + 1);
      it(k, l - 1);
      it(k + 1, l);
      it(k - 1, l);
    }
    if (sayi > enIyiSayi) {
      enIyiSayi = sayi;
      enIyi = e;
    }
  }
  return enIyi;
}

// The border of the patch `enIyi` traced into rings along the grid's
// lines; the ring of the largest area (the first of equals), none when no
// ring has three corners.
std::optional<Noktalar> sinirHalkasi(const std::vector<quint32> &etiket, quint32 enIyi, const Izgara &iz) {
  const double pay = iz.pay, u = iz.u, minX = iz.minX, minY = iz.minY;
  const int n = iz.n, m = iz.m;
  // Border edges, a map from start corner to its ends in the order added.
  std::unordered_map<int, std::vector<int>> kenarlar;
  // The starts in the order they were added. Walking the hash map itself would make the choice
  // among equal rings depend on its internal order.
  std::vector<int> anahtarSirasi;
  auto ekle = [&](int bas, int son) {
    auto [it, yeni] = kenarlar.try_emplace(bas);
    if (yeni) anahtarSirasi.push_back(bas);
    it->second.push_back(son);
  };
  auto icerde = [&](int k, int l) {
    return k >= 0 && k < m && l >= 0 && l < n && etiket[static_cast<size_t>(k) * n + l] == enIyi;
  };
  for (int k = 0; k < m; ++k)
    for (int l = 0; l < n; ++l) {
      if (!icerde(k, l)) continue;
      // Grid corners are numbered row by row with n + 1 in a row. With n = 4, the cell in row 1,
      // column 2 has E = 7 and F = 10, and its corners are 7, 8, 13 and 12.
      const int E = k * (n + 1) + l, F = (k + 1) * (n + 1);
      // A side is a border where the neighbour is not in the patch. All sides run the same way
      // round their cell, so they join end to end into closed rings.
      if (!icerde(k - 1, l)) ekle(E, E + 1);
      if (!icerde(k, l + 1)) ekle(E + 1, F + l + 1);
      if (!icerde(k + 1, l)) ekle(F + l + 1, F + l);
      if (!icerde(k, l - 1)) ekle(F + l, E);
    }
  auto nokta = [&](int G) {
    // Undoes the corner numbering: the remainder is the column and the quotient the row, offset
    // like the cell centres.
    return Nokta{(G % (n + 1)) * u + minX - pay - u, (G / (n + 1)) * u + minY - pay - u};
  };
  Noktalar enIyiHalka;
  double enIyiAlan = 0;
  bool halkaVar = false;
  // Moves forward only, since no start is added once tracing has begun and a used one does not
  // come back.
  size_t siradaki = 0;
  while (!kenarlar.empty()) {
    while (!kenarlar.count(anahtarSirasi[siradaki])) ++siradaki;
    const int S = anahtarSirasi[siradaki];
    Noktalar halka;
    int G = S;
    for (;;) {
      auto it = kenarlar.find(G);
      if (it == kenarlar.end()) break;
      // Where two cells of the patch meet at a corner, two edges start there; the last one added
      // is taken and the other waits for a later pass.
      const int son = it->second.back();
      it->second.pop_back();
      if (it->second.empty()) kenarlar.erase(it);
      halka.push_back(nokta(G));
      G = son;
      if (G == S) break;
    }
    if (halka.size() < 3) continue;
    // Holes in the patch are traced into rings as well; choosing by area takes the outline around
    // them.
    const double alan = std::abs(isaretliAlan(halka));
    if (!halkaVar || alan > enIyiAlan) {
      halkaVar = true;
      enIyiAlan = alan;
      enIyiHalka = std::move(halka);
    }
  }
  if (!halkaVar) return std::nullopt;
  return enIyiHalka;
}

// The staircase's corners only, thinned (from half a cell up) to at most
// `enCokKose`, the ring left open.
Noktalar halkaKoseleri(const Noktalar &halka, double u, int enCokKose) {
  Noktalar koseler;
  const size_t hs = halka.size();
  for (size_t i = 0; i < hs; ++i) {
    const Nokta &o = halka[(i + hs - 1) % hs], &s = halka[i], &x = halka[(i + 1) % hs];
    // The cross product is zero where the border runs straight on, so only the corners where it
    // turns are kept.
    if (std::abs((s.x - o.x) * (x.y - s.y) - (s.y - o.y) * (x.x - s.x)) > 1e-12) koseler.push_back(s);
  }
  // The first corner is repeated at the end because sadelestir works on an open line and keeps
  // both ends. With equal ends, distances are measured from that one point, so the first split is
  // at the corner farthest from it.
  if (koseler.size() >= 4) koseler.push_back(koseler.front());
  double tolerans = u * 0.5;
  // The extra one allows for the repeated corner, which is removed again below.
  while (koseler.size() > static_cast<size_t>(enCokKose) + 1) {
    koseler = sadelestir(koseler, tolerans);
    tolerans *= 1.5;
  }
  if (koseler.size() > 1 && koseler.back() == koseler.front()) koseler.pop_back();
  return koseler;
}

}  // namespace

// Draws one outline around the regions and their margin by way of a grid, so regions whose margins
// meet merge without any clipping. The stages run in a fixed order, each on the result of the one
// before, and an empty polygon comes back as soon as one has nothing to pass on. Patches other
// than the largest are not part of the outline.
Cokgen izgaraPayi(const std::vector<Cokgen> &bolgeler, int enCokKose, double pay) {
  // Refuses a margin of zero, a negative one and NaN.
  if (!(pay > 0)) return {};
  double c = 0.0;
  const std::vector<Noktalar> cokgenler = kmCokgenleri(bolgeler, c);
  if (cokgenler.empty()) return {};
  const std::optional<Izgara> iz = izgaraKur(cokgenler, pay);
  if (!iz) return {};
  const std::vector<unsigned char> dolu = doluHucreler(cokgenler, *iz);
  std::vector<quint32> etiket;
  const quint32 enIyi = enBuyukYama(dolu, *iz, etiket);
  if (!enIyi) return {};
  const std::optional<Noktalar> halka = sinirHalkasi(etiket, enIyi, *iz);
  if (!halka) return {};
  const Noktalar koseler = halkaKoseleri(*halka, iz->u, enCokKose);
  if (koseler.size() < 3) return {};
  Cokgen sonuc;
  sonuc.reserve(koseler.size());
  for (const Nokta &k : koseler) sonuc.push_back({k.y / kKmEnlem, k.x / c});
  return sonuc;
}

QString onbellekAnahtari(const std::vector<Cokgen> &bolgeler, double pay, int enCokKose) {
  std::string s;
  for (size_t i = 0; i < bolgeler.size(); ++i) {
    double t = 0.0;
    // Latitude weighs three times, so swapped coordinates differ: (1, 2) adds 5 and (2, 1) adds 7.
    // A region with corners (1, 2), (3, 4) and (5, 6), margin 0.5 and limit 12 gives
    // "3:39.0:0.5:12".
    for (const KonumNoktasi &k : bolgeler[i]) t += k.lat * 3 + k.lng;
    if (i) s += '|';
    s += std::to_string(bolgeler[i].size()) + ':' + kisaSayi(t);
  }
  s += ':' + kisaSayi(pay) + ':' + std::to_string(enCokKose);
  return QString::fromStdString(s);
}

namespace {
// Kept outlines by key; the store is only ever emptied whole.
QHash<QString, std::shared_ptr<const Cokgen>> &payOnbellegi() {
  static QHash<QString, std::shared_ptr<const Cokgen>> o;
  return o;
}
}  // namespace

int onbellekBoyu() { return static_cast<int>(payOnbellegi().size()); }

}  // namespace detail

using namespace detail;

// Shoelace area on a flat plane scaled at the polygon's mean latitude, close enough for regions of
// city size. A square of 0.01 degrees at the equator gives about 1.23 km², whichever way its
// corners run.
double cokgenAlanKm2(const Cokgen &p) {
  if (p.size() < 3) return 0;
  const double cosm = std::cos(ortalamaEnlem(p) * kPi / 180);
  double s = 0.0;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const KonumNoktasi &j = p[i == 0 ? n - 1 : i - 1];
    const double xj = j.lng * cosm * kKmBoylam, yj = j.lat * kKmEnlem;
    const double xi = p[i].lng * cosm * kKmBoylam, yi = p[i].lat * kKmEnlem;
    s += xj * yi - xi * yj;
  }
  return std::abs(s) / 2;
}

bool noktaAlanda(const KonumNoktasi &k, const Cokgen &p) {
  if (p.size() < 3) return false;
  // Plain degrees will do here, because stretching an axis does not change what lies inside.
  return detail::caprazIcinde(
      k.lng, k.lat, p, [](const KonumNoktasi &n) { return n.lng; },
      [](const KonumNoktasi &n) { return n.lat; });
}

bool cakisiyor(const Cokgen &a, const Cokgen &b) {
  if (a.size() < 3 || b.size() < 3) return false;
  if (kutularAyri(kutu(a), kutu(b))) return false;
  // Catches one region lying wholly within the other, where no edges cross.
  if (noktaAlanda(a.front(), b) || noktaAlanda(b.front(), a)) return true;
  auto yon = [](const KonumNoktasi &p, const KonumNoktasi &s, const KonumNoktasi &e) {
    // The sign tells on which side of the line from s to e the point p lies.
    return (p.lat - s.lat) * (e.lng - s.lng) - (p.lng - s.lng) * (e.lat - s.lat);
  };
  const size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    const KonumNoktasi &a0 = a[i], &a1 = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      const KonumNoktasi &b0 = b[j], &b1 = b[(j + 1) % nb];
      // Two edges cross when the ends of each lie strictly on opposite sides of the other, so a
      // shared border or a touching corner does not count as a crossing.
      if (zitIsaret(yon(a0, b0, b1), yon(a1, b0, b1)) && zitIsaret(yon(b0, a0, a1), yon(b1, a0, a1)))
        return true;
    }
  }
  return false;
}

std::optional<Cokgen> alanlariBirlestir(const Cokgen &a, const Cokgen &b) {
  std::vector<Cokgen> halkalar;
  try {
    halkalar = islem(a, b, Islem::birlesim);
  } catch (...) {
    return std::nullopt;  // no union could be made: the caller says so
  }
  std::optional<Cokgen> secilen;
  double alan = 0;
  for (Cokgen &h : halkalar) {
    if (h.size() < 3) continue;
    const double x = cokgenAlanKm2(h);
    // The result is a single ring. Regions that lie apart come back from the union as two, and the
    // larger is returned.
    if (!secilen || x > alan) {
      alan = x;
      secilen = std::move(h);
    }
  }
  return secilen;
}

// Fits a newly drawn region to its neighbours in two steps: corners within 40 m of a neighbour's
// corner jump onto it, then each neighbour, widened by 5 m, is cut away. Nothing is returned when
// fewer than three corners remain or the neighbours cover the whole region.
std::optional<Cokgen> digerlerineUydur(const Cokgen &yeni, const std::vector<Cokgen> &komsular) {
  if (yeni.size() < 3) return std::nullopt;
  // The candidates by latitude, so that each corner looks only at those
  // within 40 m north or south; among them the nearest, the first in list
  // order on a tie, exactly as a walk over all of them would choose.
  struct Aday {
    KonumNoktasi k;
    // Place in the original list, kept because sorting by latitude loses it and ties are decided
    // by it.
    size_t sira;
  };
  std::vector<Aday> adaylar;
  for (const Cokgen &komsu : komsular)
    for (const KonumNoktasi &k : komsu) adaylar.push_back({k, adaylar.size()});
  std::sort(adaylar.begin(), adaylar.end(), [](const Aday &a, const Aday &b) { return a.k.lat < b.k.lat; });
  // The extra one percent keeps rounding from shutting out a corner just under 40 m away; the
  // exact distance is tested in the loop.
  constexpr double pencere = 40.0 / 110570 * 1.01;  // a little wider than 40 m of latitude
  Cokgen yapismis = yeni;
  for (KonumNoktasi &k : yapismis) {
    const Aday *enYakin = nullptr;
    double enAz = 40;
    auto it = std::lower_bound(adaylar.begin(), adaylar.end(), k.lat - pencere,
                               [](const Aday &a, double lat) { return a.k.lat < lat; });
    // Snapping distance in metres, the cosine taken at the corner's own latitude.
    const double olcek = std::cos(k.lat * kPi / 180) * 111320;
    for (; it != adaylar.end() && it->k.lat <= k.lat + pencere; ++it) {
      const double dx = olcek * (k.lng - it->k.lng);
      if (dx * dx >= 1600) continue;  // 40 m east or west already
      const double dy = (k.lat - it->k.lat) * 110570;
      const double d = std::sqrt(dx * dx + dy * dy);
      // The search starts at 40, so a corner at exactly that distance is not taken.
      if (d < enAz || (d == enAz && enYakin && it->sira < enYakin->sira)) {
        enAz = d;
        enYakin = &*it;
      }
    }
    if (enYakin) k = enYakin->k;
  }
  // Neighbouring corners may have jumped onto the same point, and the repeats must go before the
  // corners are counted.
  const Cokgen F = tekillestir(yapismis);
  if (komsular.empty()) return F.size() >= 3 ? std::optional<Cokgen>(F) : std::nullopt;
  if (F.size() < 3) return std::nullopt;
  try {
    std::vector<Cokgen> parcalar{F};
    const Kutu kutuF = kutu(F);
    for (const Cokgen &komsu : komsular) {
      if (komsu.size() < 3) continue;
      // A neighbour that cannot be widened is cut away with its own outline.
      const Cokgen g = payliKenar(komsu).value_or(komsu);
      if (kutularAyri(kutu(g), kutuF)) continue;
      // One cut can split a piece, so the next neighbour is taken from every piece left so far.
      std::vector<Cokgen> yeniParcalar;
      for (const Cokgen &parca : parcalar)
        for (Cokgen &h : islem(parca, g, Islem::fark))
          if (h.size() >= 3) yeniParcalar.push_back(std::move(h));
      parcalar = std::move(yeniParcalar);
      if (parcalar.empty()) return std::nullopt;
    }
    // When the cuts leave several pieces, the largest becomes the region and the rest are dropped.
    size_t secilen = 0;
    double alan = cokgenAlanKm2(parcalar[0]);
    for (size_t i = 1; i < parcalar.size(); ++i) {
      const double x = cokgenAlanKm2(parcalar[i]);
      if (x > alan) {
        alan = x;
        secilen = i;
      }
    }
    return parcalar[secilen];
  } catch (...) {
    return F;  // the cut could not be made: the snapped region as drawn
  }
}

// Returns the margin outline for a set of regions, computing it on the first request for a key.
// The result is shared and const, so a caller's outline stays valid after the cache has been
// emptied.
std::shared_ptr<const Cokgen> teslimSekli(const std::vector<Cokgen> &bolgeler, double pay, int enCokKose) {
  static const auto bos = std::make_shared<const Cokgen>();
  auto &onbellek = payOnbellegi();
  const QString anahtar = onbellekAnahtari(bolgeler, pay, enCokKose);
  if (auto it = onbellek.constFind(anahtar); it != onbellek.constEnd()) return *it;
  Cokgen sekil = izgaraPayi(bolgeler, enCokKose, pay);
  // Empty results are stored too, all as the same object, so a set without an outline is not
  // computed again on every call.
  auto kayit = sekil.empty() ? bos : std::make_shared<const Cokgen>(std::move(sekil));
  // The check comes before the insert, so the cache holds at most 41 outlines before it starts
  // afresh.
  if (onbellek.size() > 40) onbellek.clear();
  onbellek.insert(anahtar, kayit);
  return kayit;
}

}  // namespace teslim_geometri
