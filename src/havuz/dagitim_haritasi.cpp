/*
 * Draws the couriers who are out or have a planned path as badges, and for a chosen courier also
 * the way and the numbered stops. Input, the minute timer and arriving routes all end in ciz,
 * which builds the whole drawing anew from g_ and rotalar_. ciz itself asks for routes through
 * rotalariIste, and the answer calls ciz again; the request key in sonIstek_ is what ends that
 * circle. The chosen courier is known by phone, and a courier's colour by the place in the drawn
 * list.
 */
#include "havuz/dagitim_haritasi.h"

#include <QDateTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/harita/harita.h"
#include "tema/harita_renkleri.h"
#include "tema/tema.h"

namespace {

std::vector<KonumNoktasi> yolNoktalari(const Kurye &k) {
  std::vector<KonumNoktasi> y;
  for (const auto &[lat, lng] : k.tahminYol()) y.push_back({lat, lng});
  return y;
}

QColor saydamlastir(QColor c, double oran) {
  c.setAlphaF(oran);
  return c;
}

}  // namespace

DagitimHaritasi::DagitimHaritasi(QWidget *ust) : QWidget(ust), harita_(new TemelHarita(460, this)) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 8);
  d->addWidget(harita_);
  harita_->enFazlaYakinlikAyarla(15);
  harita_->kenarRengiAyarla(harita_renkleri::acikKenar());
  saat_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
  saatZamanlayici_ = new QTimer(this);
  // Redraws once a minute so that the minutes to the return count down without new input.
  saatZamanlayici_->setInterval(60000);
  connect(saatZamanlayici_, &QTimer::timeout, this, &DagitimHaritasi::ciz);
  saatZamanlayici_->start();
}

void DagitimHaritasi::ayarla(Girdi g) {
  // Compared before the move below overwrites the old centre; later centres do not set the
  // starting view again.
  const bool ilk = !g_.merkez && g.merkez;
  g_ = std::move(g);
  if (ilk) harita_->baslangicMerkeziAyarla(*g_.merkez);
  setVisible(g_.gosterilir);
  ciz();
}

QString DagitimHaritasi::gorunenAd(const Kurye &k) {
  const QString ad = havuz::str(k.ham(), "adSoyad");
  return ad.isEmpty() ? k.tel : ad;
}

// Keeps the order of the list, since ciz takes the colour from the index. A path of two or more
// points is enough in any state; without one the courier needs both a position and one of the two
// states.
QList<Kurye> DagitimHaritasi::cizilenKuryeler(const QList<Kurye> &liste) {
  QList<Kurye> s;
  for (const auto &k : liste) {
    const bool yol = k.tahminYol().size() >= 2;
    const bool disarida = k.konum() && (k.durum() == u"dagitim" || k.durum() == u"donus");
    if (yol || disarida) s.append(k);
  }
  return s;
}

QString DagitimHaritasi::donusYazisi(const Kurye &k, qint64 simdi) {
  const auto donus = k.tahminDonus();
  if (!donus) return {};
  // Rounded to the nearest minute: 90 seconds give 2, 80 seconds give 1. A return time already
  // past would be negative and is shown as 0.
  const double dk = std::round(double(*donus - simdi) / 60000.0);
  const qint64 kirpik = qint64(std::clamp(dk, 0.0, 9999.0));
  return QStringLiteral(" · dönüş ") + tema::saatMetni(*donus) + QStringLiteral(" (") +
         QString::number(kirpik) + QStringLiteral(" dk)");
}

void DagitimHaritasi::ciz() {
  const qint64 simdi = saat_();
  const QList<Kurye> cizilen = cizilenKuryeler(g_.kuryeler);
  Cizim c;
  if (g_.merkez) {
    c.isaretler.push_back(harita::merkezIsareti(*g_.merkez));
    c.odak.push_back(*g_.merkez);
  }
  const bool secimVar = g_.seciliTel.has_value();
  // Points into g_.paketler, so it may be used only within this call, while the list stays
  // unchanged.
  QHash<QString, const DagitimPaketi *> paketler;
  for (const auto &p : g_.paketler) paketler.insert(p.havuzId, &p);
  for (int i = 0; i < cizilen.size(); ++i) {
    const Kurye &k = cizilen[i];
    // Skipped here rather than filtered out beforehand, so the index still counts the hidden
    // couriers and the chosen one keeps the colour it had among the others.
    if (secimVar && k.tel != *g_.seciliTel) continue;
    const QColor renk = harita_renkleri::kuryePaleti(i);
    const std::vector<KonumNoktasi> yol = yolNoktalari(k);
    const QString ad = gorunenAd(k);
    if (secimVar && yol.size() >= 2) {
      CizgiKatmani::Cizgi cizgi;
      cizgi.noktalar = yol;
      cizgi.renk = saydamlastir(renk, 0.85);
      cizgi.kalinlik = 4;
      cizgi.kesikli = true;
      c.cizgiler.push_back(std::move(cizgi));
      c.odak.insert(c.odak.end(), yol.begin(), yol.end());
    }
    if (secimVar) {
      // stops in the order of their expected time
      const QMap<QString, qint64> teslim = k.tahminTeslim();
      std::vector<std::pair<qint64, QString>> duraklar;
      for (auto it = teslim.cbegin(); it != teslim.cend(); ++it) duraklar.push_back({it.value(), it.key()});
      // Equal times keep the map's key order, so their stop numbers do not swap between redraws.
      std::stable_sort(duraklar.begin(), duraklar.end(),
                       [](const auto &a, const auto &b) { return a.first < b.first; });
      // The path's first point is the start, so stop n lies at yol[n + 1]. With three stops and a
      // path of three points, the stops at yol[1] and yol[2] are drawn and the third is left out;
      // an empty path draws none.
      for (std::size_t n = 0; n < duraklar.size() && n + 1 < yol.size(); ++n) {
        // Null when the stop's package is not in the list; the stop is still drawn, labelled "1.
        // ?" for example, with no address in its tooltip.
        const DagitimPaketi *p = paketler.value(duraklar[n].second);
        const QString adisyon = p ? havuz::str(p->ham(), "adisyonNo") : QString();
        const QString etiket = QString::number(n + 1) + QStringLiteral(". ") +
                               (adisyon.isEmpty() ? QStringLiteral("?") : adisyon);
        const QString ipucu = ad + QStringLiteral(" · ") + (p ? p->adres() : QString()) + u'\n' +
                              QStringLiteral("Tahmini teslim ") + tema::saatMetni(duraklar[n].first);
        c.isaretler.push_back(harita::yaziliNokta(yol[n + 1], etiket, renk, 90, ipucu));
      }
    }
    std::optional<KonumNoktasi> yer;
    // The reported position wins over the plan; the path's start stands in when there is none.
    if (const auto kn = k.konum())
      yer = KonumNoktasi{kn->lat, kn->lng};
    else if (!yol.empty())
      yer = yol.front();
    if (!yer) continue;
    const QString rozetMetni = QStringLiteral("🛵 ") + ad + donusYazisi(k, simdi);
    const harita::Parca rozet = harita::haritaRozeti(rozetMetni, renk, QFont::DemiBold, true);
    HaritaIsareti isaret;
    isaret.nokta = *yer;
    // Text and colour are both in the key because the badge is painted from them; when the minute
    // count changes, so does the key.
    isaret.onbellek = QStringLiteral("kuryeRozeti|") + rozetMetni + u'|' + renk.name(QColor::HexArgb);
    isaret.boyut = QSizeF(260, 26);
    isaret.ipucu =
        secimVar ? QStringLiteral("Tekrar tıklayın: hepsi") : QStringLiteral("Tıklayın: yolu ve paketleri");
    // Copied for the click handler, which outlives the local list that k refers to.
    const QString tel = k.tel;
    QPointer<DagitimHaritasi> ben(this);
    isaret.tikla = [ben, tel] {
      if (ben && ben->kuryeSecince_) ben->kuryeSecince_(tel);
    };
    // The box has a fixed width while the badge follows its text, so it is centred: a 180 px badge
    // in the 260 px box starts 40 px in.
    isaret.ciz = [rozet](QPainter &p, const QRectF &kutu) {
      rozet.ciz(
          p, QRectF(kutu.center().x() - rozet.boyut.width() / 2, kutu.center().y() - rozet.boyut.height() / 2,
                    rozet.boyut.width(), rozet.boyut.height()));
    };
    c.isaretler.push_back(std::move(isaret));
    c.odak.push_back(*yer);
  }

  // Searched in the full list, because the chosen courier may have neither a path nor a position
  // and so be missing from cizilen.
  std::optional<Kurye> secili;
  if (secimVar)
    for (const auto &k : g_.kuryeler)
      if (k.tel == *g_.seciliTel) {
        secili = k;
        break;
      }
  // Called without a chosen courier too, so that routes of an earlier choice are cleared.
  rotalariIste(secili);

  // With a planned path the loop above has drawn the way; otherwise the routes fetched per package
  // are drawn, as far as they have arrived.
  if (secili && secili->tahminYol().size() < 2) {
    // Stays 0, the first palette colour, when the chosen courier is not among the drawn ones.
    int sira = 0;
    for (int i = 0; i < cizilen.size(); ++i)
      if (cizilen[i].tel == secili->tel) {
        sira = i;
        break;
      }
    const QColor renk = harita_renkleri::kuryePaleti(sira);
    const QString ad = gorunenAd(*secili);
    int no = 0;
    for (const auto &p : g_.paketler) {
      if (p.kuryeTel() != secili->tel) continue;
      // Counted before the route is looked up, so numbers follow the package list: if the second
      // of three has no route, the labels are 1 and 3.
      ++no;
      auto it = rotalar_.constFind(p.havuzId);
      if (it == rotalar_.constEnd()) continue;
      CizgiKatmani::Cizgi cizgi;
      cizgi.noktalar = it->noktalar;
      cizgi.renk = saydamlastir(renk, 0.85);
      cizgi.kalinlik = 4;
      c.cizgiler.push_back(std::move(cizgi));
      c.odak.insert(c.odak.end(), it->noktalar.begin(), it->noktalar.end());
      const QString adisyon = havuz::str(p.ham(), "adisyonNo");
      QString ipucu = ad + QStringLiteral(" · ") + p.adres();
      if (it->km) ipucu += QStringLiteral(" · ") + QString::number(*it->km) + QStringLiteral(" km");
      if (it->dk) ipucu += QStringLiteral(" · ~") + QString::number(*it->dk) + QStringLiteral(" dk");
      c.isaretler.push_back(harita::yaziliNokta(
          it->noktalar.back(),
          QString::number(no) + QStringLiteral(". ") + (adisyon.isEmpty() ? QStringLiteral("?") : adisyon),
          renk, 90, ipucu));
    }
  }
  // The minute redraw keeps this key, while another choice or a different number of routes changes
  // it: "ilk::0" with no choice and no routes, "ilk:T:3" for courier T with three.
  c.anahtar = (g_.gosterilir && !c.odak.empty()) ? QStringLiteral("ilk:") + g_.seciliTel.value_or(QString()) +
                                                       u':' + QString::number(rotalar_.size())
                                                 : QString();
  harita_->katmanlarAyarla(
      {std::make_shared<CizgiKatmani>(c.cizgiler), std::make_shared<IsaretKatmani>(c.isaretler)});
  harita_->odakAyarla(c.odak, c.anahtar);
  // The layers above were given copies because the drawing is kept whole here.
  cizim_ = std::move(c);
}

// Asks for the chosen courier's package routes unless the same request was the last one. The key
// is the phone and the package ids, such as "T:a,b", or "-:" with no courier; ciz may therefore
// call this on every redraw.
void DagitimHaritasi::rotalariIste(const std::optional<Kurye> &kurye) {
  QList<DagitimPaketi> rotalanacak;
  if (kurye && kurye->tahminYol().size() < 2)
    for (const auto &p : g_.paketler)
      if (p.kuryeTel() == kurye->tel) rotalanacak.append(p);
  QStringList ids;
  for (const auto &p : rotalanacak) ids << p.havuzId;
  const QString anahtar = (kurye ? kurye->tel : QStringLiteral("-")) + u':' + ids.join(u',');
  if (anahtar == sonIstek_) return;
  // Set before the request starts, since rotalariGetir compares its own key with it; this also
  // makes an answer still on its way for an older key be dropped.
  sonIstek_ = anahtar;
  if (rotalanacak.isEmpty()) {
    if (!rotalar_.isEmpty())
      QMetaObject::invokeMethod(
          this,
          [this] {
            rotalar_.clear();
            ciz();
          },
          Qt::QueuedConnection);
    return;
  }
  QList<harita::RotaIstegi> istekler;
  for (const auto &p : rotalanacak) istekler.append({p.adres(), p.havuzId});
  // The lambda captures nothing and takes its values as parameters, which the coroutine keeps in
  // its own frame after the lambda object is gone.
  [](QPointer<DagitimHaritasi> ben, QString anahtar, QString kod, QList<harita::RotaIstegi> istekler,
     std::optional<KonumNoktasi> merkez) -> QCoro::Task<> {
    if (ben) co_await ben->rotalariGetir(anahtar, kod, istekler, merkez);
  }(this, anahtar, g_.firmaKodu, istekler, g_.merkez);
}

QCoro::Task<> DagitimHaritasi::rotalariGetir(QString anahtar, QString firmaKodu,
                                             QList<harita::RotaIstegi> istekler,
                                             std::optional<KonumNoktasi> merkez) {
  QPointer<DagitimHaritasi> ben(this);
  auto cevap = co_await harita::paketRotalari(firmaKodu, istekler, merkez);
  // The pointer is tested first, as sonIstek_ is a member and may be gone after the wait.
  if (!ben || anahtar != sonIstek_) co_return;  // closed, or an older request
  // Replaces the whole set, so routes of an earlier choice do not linger beside the new ones.
  rotalar_ = std::move(cevap);
  ciz();
  // Emitted after ciz, so a listener finds the new routes already in the drawing.
  Q_EMIT rotalarGeldi();
}
