// The plan editor of the tables page: pointer, wheel and keys on the plan
// view, the undo list and the placing and drawing tools.
//
// Pointer, wheel and keys of the editor, the undo list (50 entries) and the
// tools. An undone move whose "masa_tasi" fails shows the failure's text like
// every other failed undo.
#include <QLineF>
#include <algorithm>
#include <cmath>

#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"

using masalar::Secim;
using masalar::Tutamak;

namespace {

double uzunluk(QPointF v) { return std::hypot(v.x(), v.y()); }

// The vector turned by minus `aci` degrees: into a frame drawn turned by it.
QPointF dondur(QPointF v, double aci) {
  // With v = (0, 10) and aci = 90, a is -90 degrees, so the result is (10, 0): a point straight
  // below the centre lies on the x axis of a frame turned by 90.
  const double a = -aci * M_PI / 180;
  return {v.x() * std::cos(a) - v.y() * std::sin(a), v.x() * std::sin(a) + v.y() * std::cos(a)};
}

}  // namespace

// Undoes the view's mapping by taking off the pan and dividing by the scale. Hits are tested on
// this unsnapped point, since snapping could carry the pointer off a small handle.
QPointF MasalarSayfasi::hamDunya(QPointF ekran) const {
  const double sc = s();
  return {(ekran.x() - panX_) / sc, (ekran.y() - panY_) / sc};
}

// Snaps first and aligns second, so a locked axis takes the start point's exact coordinate. From
// (100, 100) to (180, 130) with shift, 80 > 30 keeps x and sets y to 100, a level line; equal
// distances give an upright one.
QPointF MasalarSayfasi::dunya(QPointF ekran, bool shift) const {
  QPointF p = hamDunya(ekran);
  if (yakala_) p = QPointF(masalar::yakala(p.x()), masalar::yakala(p.y()));
  if (shift && baslangic_) {
    if (std::abs(p.x() - baslangic_->x()) > std::abs(p.y() - baslangic_->y()))
      p.setY(baslangic_->y());
    else
      p.setX(baslangic_->x());
  }
  return p;
}

// `sira` is the table's index in buradakiler(). Callers pass the index of that list, counting
// tables without an id too, so that hits, handles and moves work from the same place.
QPointF MasalarSayfasi::masaMerkez(const masalar::PlanMasasi &masa, int sira) const {
  const QPointF k = masalar::konum(masa, sira);
  return {k.x() / 100 * w(), k.y() / 100 * h()};
}

QPointF MasalarSayfasi::yerel(QPointF d, QPointF merkez, double aci) const { return dondur(d - merkez, aci); }

// Projects p onto the line through a and b and holds the foot between the ends. For a = (0, 0), b
// = (10, 0), p = (13, 4), t is 1.3, held to 1, and the distance is 5. A segment of no length keeps
// t at 0, which measures to a and avoids dividing by zero.
double MasalarSayfasi::segmentUzaklik(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double uz2 = ab.x() * ab.x() + ab.y() * ab.y();
  double t = uz2 > 0 ? ((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / uz2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return uzunluk(p - (a + ab * t));
}

// Tests tables, then drawings, then objects, each list from its end, so among overlapping records
// of a layer the later one wins. Records without an id are passed over, as a selection is held by
// id. `d` is an unsnapped world point.
std::optional<Secim> MasalarSayfasi::vur(QPointF d) const {
  // Six screen pixels in world units, so the tolerance feels the same at each zoom: at a scale of
  // 0.5 it is 12 units.
  const double e = 6 / s();
  const std::vector<masalar::PlanMasasi> masalarL = buradakiler();
  for (int k = int(masalarL.size()) - 1; k >= 0; --k) {
    const masalar::PlanMasasi &m = masalarL[size_t(k)];
    const auto id = m.no;
    if (!id) continue;
    const QSizeF b = masalar::boyut(m);
    const QPointF l = yerel(d, masaMerkez(m, k), m.aci);
    // The margin of 40 is in world units and so grows and shrinks with the zoom, unlike e. A round
    // table is measured by its width alone.
    const bool vuruldu = m.sekil == QLatin1String("yuvarlak") ? uzunluk(l) <= b.width() / 2 + 40
                                                              : std::abs(l.x()) <= b.width() / 2 + 40 &&
                                                                    std::abs(l.y()) <= b.height() / 2 + 40;
    if (vuruldu) return Secim{*id, QStringLiteral("masa")};
  }
  const std::vector<masalar::PlanCizimi> cizimlerL = cizimler();
  for (int k = int(cizimlerL.size()) - 1; k >= 0; --k) {
    const masalar::PlanCizimi &c = cizimlerL[size_t(k)];
    const auto id = c.no;
    if (!id) continue;
    const QPointF p1(c.x1 / 100 * w(), c.y1 / 100 * h());
    const QPointF p2(c.x2 / 100 * w(), c.y2 / 100 * h());
    const QString &tur = c.tur;
    bool vuruldu = false;
    // A line is hit near its stroke, a rectangle and a circle anywhere inside. The rectangle's
    // corners may come in either order, hence min and max; a circle has its centre at the first
    // point and its rim through the second.
    if (tur == QLatin1String("cizgi"))
      vuruldu = segmentUzaklik(d, p1, p2) <= 15 + e;
    else if (tur == QLatin1String("dikdortgen"))
      vuruldu = std::min(p1.x(), p2.x()) - e <= d.x() && d.x() < std::max(p1.x(), p2.x()) + e &&
                std::min(p1.y(), p2.y()) - e <= d.y() && d.y() < std::max(p1.y(), p2.y()) + e;
    else if (tur == QLatin1String("daire"))
      vuruldu = uzunluk(d - p1) <= uzunluk(p2 - p1) + e;
    else {
      // A text stores a point but no width, so the width is estimated at 18 units a letter and at
      // least 40: three letters give 54, one letter 40.
      const double m = std::max(18.0 * c.metin.size(), 40.0);
      vuruldu = p1.x() - e <= d.x() && d.x() < p1.x() + m + e && p1.y() - 18 - e <= d.y() &&
                d.y() < p1.y() + 18 + e;
    }
    if (vuruldu) return Secim{*id, QStringLiteral("cizim")};
  }
  const std::vector<masalar::PlanNesnesi> nesnelerL = nesneler();
  for (int k = int(nesnelerL.size()) - 1; k >= 0; --k) {
    const masalar::PlanNesnesi &o = nesnelerL[size_t(k)];
    const auto id = o.no;
    if (!id) continue;
    const QPointF merkez(o.x / 100 * w(), o.y / 100 * h());
    const QPointF l = yerel(d, merkez, o.aci);
    // The depth is a per cent of the area's width too, not of its height. Equal values therefore
    // give a square whatever the area's proportions; using h() here would distort the hit box.
    const double gw = o.gen / 100 * w(), gh = o.yuk / 100 * w();
    if (std::abs(l.x()) <= gw / 2 + e && std::abs(l.y()) <= gh / 2 + e)
      return Secim{*id, QStringLiteral("nesne")};
  }
  return std::nullopt;
}

// Finds the handle under an unsnapped point, in edit mode only. Just the selected table or drawing
// offers handles, while the area's corner can be taken with any selection or none.
std::optional<Tutamak> MasalarSayfasi::tutamakBul(QPointF d) const {
  if (!duzen_) return std::nullopt;
  const double a = 12 / s();
  if (secim_ && secim_->tur == QLatin1String("masa")) {
    const std::vector<masalar::PlanMasasi> l = buradakiler();
    for (int k = 0; k < int(l.size()); ++k) {
      const masalar::PlanMasasi &m = l[size_t(k)];
      if (m.no != secim_->id) continue;
      const QSizeF b = masalar::boyut(m);
      const double aci = m.aci;
      // The pointer is brought into the table's own frame, so the handles can be compared at their
      // unturned offsets: the middle of the right edge, the middle of the lower edge and the
      // corner between them.
      const QPointF y = yerel(d, masaMerkez(m, k), aci);
      const QList<std::pair<QString, QPointF>> tutamaklar{{"x", QPointF(b.width() / 2, 0)},
                                                          {"y", QPointF(0, b.height() / 2)},
                                                          {"xy", QPointF(b.width() / 2, b.height() / 2)}};
      // The first handle in reach wins. On a table drawn very small the reaches overlap, and the
      // side handles come before the corner.
      for (const auto &[kenar, nokta] : tutamaklar)
        if (uzunluk(y - nokta) <= a) {
          Tutamak t;
          t.tip = QStringLiteral("masa");
          t.id = secim_->id;
          t.kenar = kenar;
          t.bas = d;
          t.w0 = t.w = b.width();
          t.h0 = t.h = b.height();
          t.aci = aci;
          return t;
        }
      break;
    }
  }
  if (secim_ && secim_->tur == QLatin1String("cizim")) {
    for (const masalar::PlanCizimi &c : cizimler()) {
      if (c.no != secim_->id) continue;
      // A text has no second end to drag; leaving the loop still lets the area's corner be tested
      // below.
      if (c.tur == QLatin1String("yazi")) break;
      for (int uc = 1; uc <= 2; ++uc) {
        const QPointF p((uc == 1 ? c.x1 : c.x2) / 100 * w(), (uc == 1 ? c.y1 : c.y2) / 100 * h());
        if (uzunluk(d - p) <= a) {
          Tutamak t;
          t.tip = QStringLiteral("uc");
          t.id = secim_->id;
          t.uc = uc;
          // Starts at the end's stored place, not at the pointer, so a press released without
          // moving does not shift the end.
          t.p = p;
          return t;
        }
      }
      break;
    }
  }
  // Tested last, so a table's or drawing's handle near the corner is taken first. The reach is 1.4
  // times 12, or 16.8 screen pixels.
  if (uzunluk(d - QPointF(w(), h())) <= 1.4 * a) {
    Tutamak t;
    t.tip = QStringLiteral("alan");
    t.gen = olcu().first;
    t.yuk = olcu().second;
    return t;
  }
  return std::nullopt;
}

// A press starts one of several things, tried in this order: a tool's click, a handle, a drag of a
// record, a pan. The early returns keep panBas_ unset, so dragging a record or handle does not
// also pan the view.
void MasalarSayfasi::asagi(QPointF konum, Qt::MouseButtons dugmeler, bool shift) {
  gorunum_->setFocus();
  if (dugmeler == Qt::RightButton) {
    baslangic_.reset();
    gorunum_->ustleriKur();
    gorunum_->update();
    return;
  }
  const QPointF p = dunya(konum, shift);
  const QPointF ham = hamDunya(konum);
  if (duzen_ && arac_ != QLatin1String("sec")) {
    bilesenler::arkada(tikla(p), this);
    return;
  }
  if (duzen_) {
    // Handles go before records because they lie within the table's own hit margin; the other way
    // round, a resize would begin as a move.
    if (auto t = tutamakBul(ham)) {
      tutamak_ = t;
      gorunum_->update();
      return;
    }
    if (auto v = vur(ham)) {
      basili_ = v;
      basNokta_ = p;
      kayma_ = QPointF();
      tasindi_ = false;
      return;
    }
  } else {
    const auto v = vur(ham);
    // Outside edit mode the table is only remembered here and opened on release. The pan below
    // starts as well, so a drag that begins on a table moves the view.
    basiliMasa_.reset();
    if (v && v->tur == QLatin1String("masa")) basiliMasa_ = v->id;
  }
  panBas_ = konum;
  basKonum_ = konum;
  // The pan at the press is kept because hareket works out the new pan from it and the whole
  // distance, instead of adding up small steps.
  panIlk_ = QPointF(panX_, panY_);
  if (duzen_ && secim_) {
    secim_.reset();
    yenile();
  }
}

// Only changes what is shown: the handle's values, the drag offset or the pan. Nothing is sent
// before yukari.
void MasalarSayfasi::hareket(QPointF konum, Qt::MouseButtons dugmeler, bool shift) {
  const QPointF p = dunya(konum, shift);
  if (cizimAraclari_ || arac_ != QLatin1String("sec")) imlec_ = p;
  if (tutamak_) {
    Tutamak &t = *tutamak_;
    if (t.tip == QLatin1String("masa")) {
      // The movement is turned into the table's frame and counted twice, as the table grows around
      // its centre. A width of 80 dragged 20 units outward becomes 120, which moves the edge from
      // 40 to 60, along with the pointer.
      const QPointF d = dondur(p - t.bas, t.aci);
      t.w = t.kenar == QLatin1String("y") ? t.w0 : std::clamp(t.w0 + 2 * d.x(), 30.0, 600.0);
      t.h = t.kenar == QLatin1String("x") ? t.h0 : std::clamp(t.h0 + 2 * d.y(), 30.0, 600.0);
      for (const masalar::PlanMasasi &m : buradakiler())
        if (m.no == t.id && m.sekil == QLatin1String("yuvarlak")) t.w = t.h = std::max(t.w, t.h);
    } else if (t.tip == QLatin1String("uc")) {
      t.p = p;
    } else {
      // The world is in centimetres and the area in metres, in steps of a half: x = 1230 gives
      // 24.6, rounded to 25, so 12.5 m. The result stays between 3 and 200 m.
      t.gen = std::clamp(std::round(p.x() / 50) / 2, 3.0, 200.0);
      t.yuk = std::clamp(std::round(p.y() / 50) / 2, 3.0, 200.0);
    }
  } else if (!basili_) {
    if (panBas_ && dugmeler != Qt::NoButton) {
      panX_ = panIlk_.x() + konum.x() - panBas_->x();
      panY_ = panIlk_.y() + konum.y() - panBas_->y();
    }
  } else {
    kayma_ = p - *basNokta_;
    // Once set, this stays set until the next press on a record, so dragging out and back still
    // counts as a move and not as a click.
    if (uzunluk(kayma_) > 4) tasindi_ = true;
  }
  gorunum_->ustleriKur();
  gorunum_->update();
}

// Ends what asagi began. Outside edit mode a click opens a table; in edit mode a click on a record
// selects it, and a drag records the old state for undo before sending the new one.
void MasalarSayfasi::yukari(QPointF konum) {
  // A click is a release less than 5 screen pixels from the press. Without a press position, as
  // after a right click, it is none.
  const bool dokunma = basKonum_ && uzunluk(konum - *basKonum_) < 5;
  panBas_.reset();
  basKonum_.reset();
  if (!duzen_) {
    const auto masa = basiliMasa_;
    basiliMasa_.reset();
    if (!dokunma || !masa) return;
    const masalar::PlanMasasi *bulunan = nullptr;
    for (const masalar::PlanMasasi &m : katmanlar_.masalar)
      if (m.no == *masa) bulunan = &m;
    // A table with an open bill goes to the masayiAc_ handler when one is set; a table without a
    // bill, or one no longer in the plan, goes to masaAc.
    if (masayiAc_ && bulunan && bulunan->hesapVar)
      masayiAc_(*masa);
    else
      masaAc(*masa);
    return;
  }
  if (!tutamak_ && basili_) {
    const Secim oge = *basili_;
    const QPointF k = kayma_;
    basili_.reset();
    kayma_ = QPointF();
    if (!tasindi_) {
      secim_ = oge;
      yenile();
      if (oge.tur == QLatin1String("nesne")) nesneAc(oge.id);
      return;
    }
    // The plan stores places in per cent of the area, so the drag's world distance is converted
    // before it is added to them.
    const double a = yX(k.x()), b = yY(k.y());
    if (oge.tur == QLatin1String("masa")) {
      const std::vector<masalar::PlanMasasi> l = buradakiler();
      for (int j = 0; j < int(l.size()); ++j) {
        const masalar::PlanMasasi &m = l[size_t(j)];
        if (m.no != oge.id) continue;
        const QPointF eski = masalar::konum(m, j);
        const double x = std::clamp(eski.x() + a, 0.0, 100.0), y = std::clamp(eski.y() + b, 0.0, 100.0);
        // The old place is put on the undo list first, then the plan shows the new one at once,
        // and the request follows. `l` is a copy, so replacing the plan inside this loop does not
        // pull it away.
        geriEkleTasi(oge.id, eski.x(), eski.y());
        masaYerel(oge.id, x, y);
        bilesenler::arkada(tasiGonder(oge.id, x, y, true), this);
        break;
      }
    } else if (oge.tur == QLatin1String("nesne")) {
      for (const masalar::PlanNesnesi &o : nesneler()) {
        if (o.no != oge.id) continue;
        Json p = masalar_arka::nesneArgumanlari(*o.kayit);
        // The unchanged arguments go on the undo list before x and y are overwritten. Swapping
        // these steps would make the undo write the new place again.
        geriEkle(masalar_arka::yordam::nesneKaydet(), p);
        p["x"] = o.x + a;
        p["y"] = o.y + b;
        // The lambda captures nothing and takes the page and arguments as parameters, which the
        // coroutine keeps in its own frame. Captures would die with the temporary lambda while the
        // coroutine is still waiting.
        bilesenler::arkada(
            [](MasalarSayfasi *s, Json p) -> QCoro::Task<> {
              co_await s->yap(masalar_arka::yordam::nesneKaydet(), p);
            }(this, p),
            this);
        break;
      }
    } else {
      for (const masalar::PlanCizimi &c : cizimler()) {
        if (c.no != oge.id) continue;
        Json p = masalar_arka::cizimArgumanlari(*c.kayit);
        geriEkle(masalar_arka::yordam::cizimKaydet(), p);
        // Both points shift by the same amount, which keeps the drawing's size and shape.
        p["geo"] = Json{{"x1", c.x1 + a}, {"y1", c.y1 + b}, {"x2", c.x2 + a}, {"y2", c.y2 + b}};
        bilesenler::arkada(
            [](MasalarSayfasi *s, Json p) -> QCoro::Task<> {
              co_await s->yap(masalar_arka::yordam::cizimKaydet(), p);
            }(this, p),
            this);
        break;
      }
    }
    yenile();
    return;
  }
  if (tutamak_) {
    const Tutamak t = *tutamak_;
    tutamak_.reset();
    // Stays empty when the held record has left the plan in the meantime; then nothing is sent.
    QString ad;
    Json yeni;
    if (t.tip == QLatin1String("masa")) {
      for (const masalar::PlanMasasi &m : buradakiler()) {
        if (m.no != t.id) continue;
        Json p = masalar_arka::masaGorunumArgumanlari(*m.kayit);
        p["masa"] = t.id;
        geriEkle(masalar_arka::yordam::gorunumKaydet(), p);
        p["gen"] = std::lround(t.w);
        p["yuk"] = std::lround(t.h);
        ad = masalar_arka::yordam::gorunumKaydet();
        yeni = p;
        break;
      }
    } else if (t.tip == QLatin1String("uc")) {
      for (const masalar::PlanCizimi &c : cizimler()) {
        if (c.no != t.id) continue;
        Json p = masalar_arka::cizimArgumanlari(*c.kayit);
        geriEkle(masalar_arka::yordam::cizimKaydet(), p);
        // Replaces only the dragged end and leaves the other where it is.
        p["geo"] = masalar_arka::cizimUcu(*c.kayit, t.uc, yX(t.p.x()), yY(t.p.y()));
        ad = masalar_arka::yordam::cizimKaydet();
        yeni = p;
        break;
      }
    } else {
      geriEkle(masalar_arka::yordam::alanBoyutu(),
               Json{{"ad", json::ss(aktifAlan())}, {"gen", olcu().first}, {"yuk", olcu().second}});
      ad = masalar_arka::yordam::alanBoyutu();
      yeni = Json{{"ad", json::ss(aktifAlan())}, {"gen", t.gen}, {"yuk", t.yuk}};
    }
    if (!ad.isEmpty())
      bilesenler::arkada([](MasalarSayfasi *s, QString ad,
                            Json p) -> QCoro::Task<> { co_await s->yap(ad, p); }(this, ad, yeni),
                         this);
    yenile();
  }
}

// Zooms around the pointer: the world point under it stays put. With the pointer at 300, a pan of
// 100 and a ratio of 1.12, the new pan is 300 - 200 * 1.12 = 76.
void MasalarSayfasi::teker(QPointF konum, double dikey) {
  const double carpan = dikey >= 0 ? 1 / 1.12 : 1.12;
  const double yeni = std::clamp(zoom_ * carpan, 0.3, 8.0);
  // Taken from the limited zoom, not from carpan, so at 0.3 or 8 the ratio becomes 1 and the plan
  // does not slide.
  const double oran = yeni / zoom_;
  panX_ = konum.x() - (konum.x() - panX_) * oran;
  panY_ = konum.y() - (konum.y() - panY_) * oran;
  zoom_ = yeni;
  gorunum_->ustleriKur();
  gorunum_->update();
}

// A factor of 0 means a reset to zoom 1 without pan. Other factors zoom around the middle of the
// view, by the same rule as the wheel.
void MasalarSayfasi::yakinlas(QSizeF boyut, double carpan) {
  if (carpan == 0) {
    zoom_ = 1;
    panX_ = panY_ = 0;
  } else {
    const QPointF orta(boyut.width() / 2, boyut.height() / 2);
    const double yeni = std::clamp(zoom_ * carpan, 0.3, 8.0);
    const double oran = yeni / zoom_;
    panX_ = orta.x() - (orta.x() - panX_) * oran;
    panY_ = orta.y() - (orta.y() - panY_) * oran;
    zoom_ = yeni;
  }
  gorunum_->ustleriKur();
  gorunum_->update();
}

// Returns true when the key was used. Outside edit mode nothing is taken.
bool MasalarSayfasi::tus(int tus, Qt::KeyboardModifiers ekler, const QString &metin) {
  if (!duzen_) return false;
  const bool ctrl = ekler & Qt::ControlModifier;
  if (ctrl && tus == Qt::Key_Z) {
    bilesenler::arkada(geriAl(), this);
    return true;
  }
  // Goes by the typed character, not the key, and accepts capitals. Ctrl is excluded so that
  // shortcuts do not switch the tool.
  if (!ctrl && metin.size() == 1) {
    static const QList<std::pair<QChar, QString>> harfler{{'v', "sec"},        {'m', "masa"},  {'l', "cizgi"},
                                                          {'r', "dikdortgen"}, {'c', "daire"}, {'t', "yazi"}};
    for (const auto &[h, a] : harfler)
      if (metin.at(0).toLower() == h) {
        arac_ = a;
        // A start point belongs to the tool that set it; left in place, it would become the first
        // point of the next tool's shape.
        baslangic_.reset();
        if (a != QLatin1String("sec") && a != QLatin1String("masa")) cizimAraclari_ = true;
        yenile();
        return true;
      }
  }
  if (tus == Qt::Key_Escape) {
    baslangic_.reset();
    secim_.reset();
    yenile();
    return true;
  }
  // A selected table is not deleted by key; the press is left unhandled.
  if ((tus == Qt::Key_Delete || tus == Qt::Key_Backspace) && secim_ && secim_->tur != QLatin1String("masa")) {
    bilesenler::arkada(sil(*secim_), this);
    return true;
  }
  return false;
}

void MasalarSayfasi::masaYerel(qint64 id, double x, double y) {
  if (!plan_) return;
  // The plan is moved out to avoid a copy. Until planKoy puts it back, plan_ is set but its value
  // is spent, so nothing in between may read it.
  Json plan = std::move(*plan_);
  masalar_arka::masaYeriniYaz(plan, id, x, y);
  planKoy(std::move(plan));
  gorunum_->update();
}

// An entry is a complete write that geriAl sends unchanged, so `p` must describe the state to
// return to. With 50 entries present the oldest is dropped.
void MasalarSayfasi::geriEkle(QString ad, Json p) {
  while (geri_.size() >= 50) geri_.removeFirst();
  geri_.append(GeriKaydi{std::move(ad), std::move(p)});
  araclarKur();
}

void MasalarSayfasi::geriEkleTasi(qint64 masa, double x, double y) {
  while (geri_.size() >= 50) geri_.removeFirst();
  // The flag sends geriAl down the move path, which uses the table and place stored in the entry's
  // own fields.
  geri_.append(GeriKaydi{{}, Json{{"masa", masa}, {"x", x}, {"y", y}}, true, masa, x, y});
  araclarKur();
}

QCoro::Task<> MasalarSayfasi::geriAl() {
  if (geri_.isEmpty()) co_return;
  // Taken off before the request, so a second undo during the wait reaches the entry before it. A
  // failed undo is not put back.
  const GeriKaydi k = geri_.takeLast();
  araclarKur();
  if (k.tasi) {
    const qint64 id = k.masa;
    const double x = k.x, y = k.y;
    masaYerel(id, x, y);
    // A failed undone move says so, as every other failed undo does: the
    // table looks moved back while the backend still holds it elsewhere.
    co_await tasiGonder(id, x, y, true);
  } else {
    co_await yap(k.ad, k.p);
  }
}

Json MasalarSayfasi::geoYuzde(QPointF a, QPointF b) const {
  return Json{{"x1", yX(a.x())}, {"y1", yY(a.y())}, {"x2", yX(b.x())}, {"y2", yY(b.y())}};
}

// The answer is the whole plan and does not name the new drawing, so its id is found by comparing
// the drawings before and after. The undo entry is that drawing's deletion; a failed write adds
// none.
QCoro::Task<> MasalarSayfasi::cizimEkle(QString tur, Json geo, Json metin) {
  // The page can be destroyed while the coroutine waits. The pointer then turns null and is
  // checked before members are touched again.
  QPointer<MasalarSayfasi> ben(this);
  const std::vector<masalar::PlanCizimi> once = katmanlar_.cizimler;
  Json istek = Json::object();
  istek["id"] = nullptr;
  istek["alan"] = json::ss(aktifAlan());
  istek["tur"] = json::ss(tur);
  istek["geo"] = geo;
  istek["metin"] = metin;
  const auto c = co_await yap(masalar_arka::yordam::cizimKaydet(), istek);
  if (!ben || !c) co_return;
  if (const auto id = masalar::yeniId(once, ben->katmanlar_.cizimler)) {
    Json g = Json::object();
    g["id"] = *id;
    ben->geriEkle(masalar_arka::yordam::cizimSil(), g);
  }
}

QCoro::Task<> MasalarSayfasi::tikla(QPointF p) {
  QPointer<MasalarSayfasi> ben(this);
  // Copied because the tool can be changed while a question is open.
  const QString arac = arac_;
  if (arac == QLatin1String("cizgi")) {
    const auto bas = baslangic_;
    // Each click ends one line and starts the next, so clicks form a chain. The first only sets
    // the start, and a second click on the same point draws nothing.
    baslangic_ = p;
    gorunum_->update();
    if (bas && *bas != p) co_await cizimEkle(QStringLiteral("cizgi"), geoYuzde(*bas, p), nullptr);
    co_return;
  }
  if (arac == QLatin1String("dikdortgen") || arac == QLatin1String("daire")) {
    if (!baslangic_) {
      baslangic_ = p;
      gorunum_->update();
      co_return;
    }
    // Copied before the question, since Escape or a tool change can clear baslangic_ while it is
    // open.
    const QPointF bas = *baslangic_;
    Json metin = nullptr;
    if (arac == QLatin1String("dikdortgen")) {
      const auto cevap =
          co_await yaziSor(QStringLiteral("Alanın adı (ör. Bar, Mutfak, Kasa; boş bırakabilirsiniz):"));
      if (!ben) co_return;
      // A cancelled or blank answer still draws the rectangle, just without a name.
      if (cevap && !cevap->trimmed().isEmpty()) metin = json::ss(cevap->trimmed());
    }
    ben->baslangic_.reset();
    ben->gorunum_->update();
    co_await ben->cizimEkle(arac, ben->geoYuzde(bas, p), metin);
    co_return;
  }
  if (arac == QLatin1String("yazi")) {
    const auto cevap = co_await yaziSor(QStringLiteral("Yazı:"));
    // Unlike a rectangle's name, the text is the drawing itself, so a cancelled or blank answer
    // draws nothing.
    if (!ben || !cevap || cevap->trimmed().isEmpty()) co_return;
    co_await ben->cizimEkle(QStringLiteral("yazi"), ben->geoYuzde(p, p), json::ss(cevap->trimmed()));
    co_return;
  }
  if (arac == QLatin1String("masa") && plan_) {
    const std::vector<masalar::PlanMasasi> once = katmanlar_.masalar;
    Json istek = Json::object();
    istek["masa"] = nullptr;
    // The name is chosen against the tables of all areas, not just the one shown.
    istek["ad"] = json::ss(masalar::sonrakiAd(once));
    istek["alan"] = json::ss(aktifAlan());
    istek["x"] = yX(p.x());
    istek["y"] = yY(p.y());
    istek["sekil"] = raf() ? std::string("dikdortgen") : json::ss(yeniSekil_);
    istek["kisi"] = yeniKisi_;
    istek["grup"] = nullptr;
    const QString gorunum = yeniGorunum_;
    const auto c = co_await yap(masalar_arka::yordam::planKaydet(), istek);
    if (!ben || !c) co_return;
    const auto id = masalar::yeniId(once, ben->katmanlar_.masalar);
    if (!id) co_return;
    Json g = Json::object();
    g["masa"] = *id;
    // Recorded before the look is written, so one undo removes the table together with its look.
    ben->geriEkle(masalar_arka::yordam::sil(), g);
    // The creating write carries no look, and a table without one counts as "ahsap"; only another
    // look needs this second write.
    if (gorunum != QLatin1String("ahsap")) {
      Json v = Json::object();
      v["masa"] = *id;
      v["gen"] = nullptr;
      v["yuk"] = nullptr;
      v["aci"] = 0;
      v["gorunum"] = json::ss(gorunum);
      v["renk"] = nullptr;
      co_await ben->yap(masalar_arka::yordam::gorunumKaydet(), v);
    }
  }
}
