/*
 * Shows the courier sharings a business has received and sent, and sends its answers to them.
 * `yukle` reads the lists, keeps the records that `acik` and `hedefte` let through, and stores
 * them in fields; `ciz` then rebuilds the whole content from those fields. Button actions go
 * through `calistir`, which writes and, on success, loads again. Courier choices are kept by
 * record id outside the widgets, so they survive a redraw. A change therefore goes into a field
 * first and is followed by `ciz`, and after a wait the widget may be gone.
 */
#include "ortak/teslim/teslim_kurye_paylasimi.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_isletme_no.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "veri/kurye_paylasimi.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace {

QLabel *paylasimYazi(const QString &metin, Rol rol, const QString &olcu) {
  return ogeler::duzYazi(metin, nullptr, rol, olcu);
}

// The badge of a sharing's state.
ogeler::Rol paylasimRozeti(const QString &durum) {
  if (durum == QLatin1String("bekliyor")) return ogeler::Rol::izlemeHap;
  if (durum == QLatin1String("kuryede") || durum == QLatin1String("firmada"))
    return ogeler::Rol::odenmemisRozeti;
  if (durum == QLatin1String("onaylandi")) return ogeler::Rol::koyuYesilHap;
  if (durum == QLatin1String("reddedildi")) return ogeler::Rol::hataHap;
  if (durum == QLatin1String("iptal")) return ogeler::Rol::zeminNotu;
  if (durum == QLatin1String("bitti")) return ogeler::Rol::zeminOrtaHap;
  // A state not named above still gets a badge; `durumYazisi` then supplies its raw text.
  return ogeler::Rol::zeminKoyuHap;
}

}  // namespace

TeslimKuryePaylasimi::TeslimKuryePaylasimi(QString isletmeKodu, std::optional<QString> karsiKod,
                                           bool karsiKurum, QWidget *ust)
    : QWidget(ust), kod_(std::move(isletmeKodu)), karsi_(std::move(karsiKod)), karsiKurum_(karsiKurum) {
  setObjectName(QStringLiteral("TeslimKuryePaylasimi"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(12);
  // The request form needs a counterpart that is a firm and whose code is known. It is made before
  // the first `ciz`, which gives it its place.
  if (karsiKurum_ && karsi_) {
    talep_ = new TeslimFirmaKuryeTalebi(kod_, *karsi_, this);
  }
  // Draws the frame at once; `yukle` draws again when its answer or its error arrives.
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// Tells whether a record is still worth listing at `simdi`. Finished, cancelled and approved ones
// are out whatever their times. A refused one is not in that group, so it stays listed until its
// end passes, or for good when it has none.
bool TeslimKuryePaylasimi::acik(const kurye_paylasimi::Paylasim &kayit, qint64 simdi) {
  const QString &durum = kayit.durum;
  if (durum == QLatin1String("bitti") || durum == QLatin1String("iptal") ||
      durum == QLatin1String("onaylandi"))
    return false;
  // Past its end only an offer ("firmada") stays. With `simdi` 1000 and an end of 900, "bekliyor"
  // is closed and "firmada" open; an end of exactly 1000 has not passed yet.
  if (kayit.bitSayisi && *kayit.bitSayisi < double(simdi)) return durum == QLatin1String("firmada");
  return true;
}

bool TeslimKuryePaylasimi::acik(const Json &kayit, qint64 simdi) {
  return acik(kurye_paylasimi::paylasim(kayit), simdi);
}

// Without a counterpart all records pass; with one, only those whose `firma` is exactly that code.
bool TeslimKuryePaylasimi::hedefte(const kurye_paylasimi::Paylasim &kayit,
                                   const std::optional<QString> &karsiKod) {
  if (!karsiKod) return true;
  return kayit.firma == *karsiKod;
}

bool TeslimKuryePaylasimi::hedefte(const Json &kayit, const std::optional<QString> &karsiKod) {
  return hedefte(kurye_paylasimi::paylasim(kayit), karsiKod);
}

QString TeslimKuryePaylasimi::durumYazisi(const QString &durum) {
  static const QHash<QString, QString> y{{QStringLiteral("bekliyor"), QStringLiteral("Yanıt bekliyor")},
                                         {QStringLiteral("kuryede"), QStringLiteral("Kuryeye soruldu")},
                                         {QStringLiteral("firmada"), QStringLiteral("Kurye teklifi")},
                                         {QStringLiteral("onaylandi"), QStringLiteral("Onaylandı")},
                                         {QStringLiteral("reddedildi"), QStringLiteral("Reddedildi")},
                                         {QStringLiteral("iptal"), QStringLiteral("İptal")},
                                         {QStringLiteral("bitti"), QStringLiteral("Bitti")}};
  // An unknown state is its own default, so it appears as its raw text instead of an empty badge.
  return y.value(durum, durum);
}

QCoro::Task<> TeslimKuryePaylasimi::yukle() {
  QPointer<TeslimKuryePaylasimi> ben(this);
  // The local copy lives in the coroutine's frame and stays valid even if the widget is deleted
  // during the read.
  QString kod = kod_;
  std::optional<kurye_paylasimi::Paylasimlarim> p;
  QString hata;
  try {
    p = co_await kurye_paylasimi::paylasimlarimOku(kod);
  } catch (...) {
    hata = hataYazisi(std::current_exception());
  }
  // No member may be touched between the wait and this check, because the widget can be deleted
  // meanwhile.
  if (!ben) co_return;
  if (!p) {
    // The lists of the last good load stay.
    hata_ = hata;
    ciz();
    co_return;
  }
  // One instant serves both lists, so a record about to end is judged alike in each.
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  const auto suz = [&](const QList<kurye_paylasimi::Paylasim> &l) {
    QList<kurye_paylasimi::Paylasim> sonuc;
    for (const kurye_paylasimi::Paylasim &k : l)
      if (acik(k, simdi) && hedefte(k, karsi_)) sonuc << k;
    return sonuc;
  };
  gelen_ = suz(p->gelen);
  giden_ = suz(p->giden);
  kuryeler_ = p->kuryelerim;
  ciz();
}

// Runs one write and shows its outcome. The parameters are values because they must outlast the
// button action that passed them. The old messages are cleared and redrawn before the write, so
// the result of an earlier action doesn't stand beside a running one.
QCoro::Task<> TeslimKuryePaylasimi::calistir(teslim_firma::Yordam yordam, Json argumanlar, QString basari) {
  QPointer<TeslimKuryePaylasimi> ben(this);
  hata_.clear();
  bilgi_.clear();
  ciz();
  Json a = fIlkArgumanlar(kod_, argumanlar);
  const auto c = co_await yaz(ben, yordam, std::move(a));
  // Without a result there is neither a success text nor a reload.
  if (!c) co_return;
  bilgi_ = basari;
  // The success text appears before the reload starts, and `yukle` leaves it in place when it
  // redraws.
  ciz();
  co_await yukle();
}

// Adds the phone to the record's choice or takes it out again. The limit is not checked here:
// `karar` keeps it by disabling the chips that would exceed it.
void TeslimKuryePaylasimi::telSec(const QString &id, const QString &tel) {
  QStringList &l = secili_[id];
  if (l.contains(tel))
    l.removeAll(tel);
  else
    l << tel;
  ciz();
}

// The redraw is needed because the confirm button's text depends on this flag.
void TeslimKuryePaylasimi::sorAyarla(const QString &id, bool sor) {
  sor_[id] = sor;
  ciz();
}

// Builds the answer block of a waiting incoming request. `id` is the text key of the choice maps,
// while `kid` is the record's own JSON value and goes back in the call unchanged. The maps are
// read with `value`, so drawing adds no entries to them.
QWidget *TeslimKuryePaylasimi::karar(const kurye_paylasimi::Paylasim &kayit) {
  const QString id = kayit.kimlik;
  const Json kid = kayit.id;
  const int n = kayit.sayi;
  const QStringList secilen = secili_.value(id);
  const bool sor = sor_.value(id, false);
  auto *w = new QFrame;
  w->setObjectName(QStringLiteral("kararBlogu"));
  ogeler::rol(w, ogeler::Rol::zemin, QStringLiteral("QFrame#kararBlogu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(10, 8, 10, 8);
  y->setSpacing(6);
  y->addWidget(paylasimYazi(QStringLiteral("Vereceğiniz kuryeleri seçin (en çok %1):").arg(n), Rol::metin,
                            QStringLiteral("font-size:13px;")));
  if (kuryeler_.empty()) {
    y->addWidget(
        paylasimYazi(QStringLiteral("Ana kuryeniz yok."), Rol::ikincil, QStringLiteral("font-size:13px;")));
  } else {
    auto *cipler = new QWidget;
    auto *a = new ogeler::AkisDuzeni(cipler, 6);
    for (const kurye_paylasimi::PaylasimKuryesi &k : kuryeler_) {
      const QString tel = k.tel;
      const bool paylasimda = k.paylasimda;
      QString ad = k.ad;
      if (ad.isEmpty()) ad = tel;
      if (paylasimda) ad += QStringLiteral(" (paylaşımda)");
      const bool secili = secilen.contains(tel);
      auto *c = teslim_ortak::cipDugme(
          ad, [this, id, tel] { telSec(id, tel); }, secili);
      c->setObjectName(QStringLiteral("kuryeCipi_") + tel);
      // A chosen chip stays enabled at the limit so it can be taken back. With `n` 2 and two
      // couriers chosen, a third chip is closed; dropping one opens it again. A courier in another
      // sharing is closed regardless of the count.
      const bool kapali = paylasimda || (!secili && secilen.size() >= n);
      c->setEnabled(!kapali);
      if (kapali) {
        auto *o = new QGraphicsOpacityEffect(c);
        o->setOpacity(0.4);
        c->setGraphicsEffect(o);
      }
      if (paylasimda) c->setToolTip(QStringLiteral("Başka bir paylaşımda"));
      a->addWidget(new OnayDugmesi(c));
    }
    y->addWidget(cipler);
  }
  auto *sira = new QWidget;
  auto *sy = new QHBoxLayout(sira);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->setSpacing(8);
  auto *onay = markaDugme(
      sor ? QStringLiteral("Kuryelere sor") : QStringLiteral("Onayla"),
      [this, kid, id] {
        // The flag and the phones are read from the maps at the press, not captured when the
        // button was drawn.
        const bool s = sor_.value(id, false);
        Json teller = Json::array();
        for (const QString &t : secili_.value(id)) teller.push_back(json::ss(t));
        Json a = json::nesne("id", kid, "onay", true, "teller", teller, "sor", s);
        [[maybe_unused]] auto t =
            calistir(kurye_paylasimi::karar, a,
                     s ? QStringLiteral("Kuryelere soruldu.")
                       : QStringLiteral("Onaylandı; kuryeler o süre karşı işletmede geçici yan kurye."));
      },
      true);
  onay->setObjectName(QStringLiteral("paylasimOnayla"));
  // Approval needs at least one courier; refusal has no such condition and sends an empty list.
  onay->setEnabled(!secilen.isEmpty());
  sy->addWidget(new OnayDugmesi(onay));
  auto *kutu = new QCheckBox(QStringLiteral("Kuryeye sor"));
  kutu->setObjectName(QStringLiteral("kuryeyeSor"));
  // Set before the signal is connected: otherwise a ticked box would call `sorAyarla` while being
  // built, which redraws, builds the box again and so recurses without end.
  kutu->setChecked(sor);
  connect(kutu, &QCheckBox::toggled, this, [this, id](bool b) { sorAyarla(id, b); });
  sy->addWidget(new OnayDugmesi(kutu));
  auto *ret = markaDugme(
      QStringLiteral("Reddet"),
      [this, kid] {
        Json a = json::nesne("id", kid, "onay", false, "teller", Json::array());
        [[maybe_unused]] auto t = calistir(kurye_paylasimi::karar, a, QStringLiteral("Reddedildi."));
      },
      true, ogeler::Rol::hataKoyuDolguTusu);
  ret->setObjectName(QStringLiteral("paylasimReddet"));
  sy->addWidget(new OnayDugmesi(ret));
  sy->addStretch(1);
  y->addWidget(sira);
  return w;
}

// Builds the card of one record. `veren` is true for the incoming list, where this business would
// give the couriers, and together with the state it picks the actions. "bekliyor" gives the giver
// the answer block and the asker a cancel button; "firmada" gives the asker accept and refuse and
// the giver a withdrawal; "kuryede" gives both sides an end button. Other states have no actions.
QWidget *TeslimKuryePaylasimi::kart(const kurye_paylasimi::Paylasim &kayit, bool veren) {
  const QString durum = kayit.durum;
  const Json kid = kayit.id;
  QList<QWidget *> parcalar;
  auto *ilk = new QWidget;
  auto *a = new ogeler::AkisDuzeni(ilk, 8);
  QString ad = kayit.firmaAdi;
  if (ad.isEmpty()) ad = QStringLiteral("İşletme");
  a->addWidget(paylasimYazi(ad, Rol::metin, QStringLiteral("font-size:14px;font-weight:600;")));
  auto *no = new QWidget;
  auto *ny = new QHBoxLayout(no);
  ny->setContentsMargins(0, 0, 0, 0);
  ny->setSpacing(0);
  ny->addWidget(paylasimYazi(QStringLiteral("No: "), Rol::ikincil, QStringLiteral("font-size:12px;")));
  ny->addWidget(new TeslimIsletmeNo(kayit.firma, QStringLiteral("font-size:12px;")));
  a->addWidget(no);
  auto *rz = kucukRozet(durumYazisi(durum), paylasimRozeti(durum));
  rz->setObjectName(QStringLiteral("durumRozeti"));
  a->addWidget(rz);
  parcalar << ilk;

  const qint64 bas = kayit.bas;
  const std::optional<qint64> bit = kayit.bit;
  const int sayi = kayit.sayi;
  // Reads for example "05.03 09:00 → 05.03 18:00 · 2 kurye", with "süresiz" in place of a missing
  // end; a fee, if there is one, follows after another dot.
  QString ikinci = teslim_kurye::gunSaat(bas) + QStringLiteral(" → ") +
                   (bit ? teslim_kurye::gunSaat(*bit) : QStringLiteral("süresiz")) + QStringLiteral(" · ") +
                   QString::number(sayi) + QStringLiteral(" kurye");
  const QString ucret = kayit.ucret;
  if (!ucret.isEmpty()) ikinci += QStringLiteral(" · ") + ucret;
  auto *ik = paylasimYazi(ikinci, Rol::orta, QStringLiteral("font-size:13px;"));
  ik->setObjectName(QStringLiteral("sureYazisi"));
  parcalar << ik;
  const QString notu = kayit.notu;
  if (!notu.isEmpty()) parcalar << paylasimYazi(notu, Rol::ikincil, QStringLiteral("font-size:12px;"));
  if (!kayit.kuryeler.isEmpty()) {
    QStringList adlar;
    // The phone stands in for a courier without a name, as on the chips in `karar`.
    for (const kurye_paylasimi::PaylasimKuryesi &k : kayit.kuryeler) adlar << (k.ad.isEmpty() ? k.tel : k.ad);
    auto *l = paylasimYazi(QStringLiteral("Kuryeler: ") + adlar.join(QStringLiteral(", ")), Rol::basariKoyu,
                           QStringLiteral("font-size:13px;"));
    l->setObjectName(QStringLiteral("kuryelerYazisi"));
    parcalar << l;
  }
  const QString kararNotu = kayit.kararNotu;
  if (!kararNotu.isEmpty())
    parcalar << paylasimYazi(QStringLiteral("Not: ") + kararNotu, Rol::ikincil,
                             QStringLiteral("font-size:12px;"));
  if (veren && durum == QLatin1String("bekliyor")) parcalar << karar(kayit);
  QList<QWidget *> dugmeler;
  if (!veren && durum == QLatin1String("firmada")) {
    auto *k = markaDugme(
        QStringLiteral("Kabul et"),
        [this, kid] {
          Json a2 = json::nesne("id", kid, "kabul", true);
          [[maybe_unused]] auto t =
              calistir(kurye_paylasimi::teklifiYanitla, a2, QStringLiteral("Teklif kabul edildi."));
        },
        true);
    k->setObjectName(QStringLiteral("teklifKabul"));
    auto *rd = markaDugme(
        QStringLiteral("Reddet"),
        [this, kid] {
          Json a2 = json::nesne("id", kid, "kabul", false);
          [[maybe_unused]] auto t =
              calistir(kurye_paylasimi::teklifiYanitla, a2, QStringLiteral("Teklif reddedildi."));
        },
        true, ogeler::Rol::hataKoyuDolguTusu);
    rd->setObjectName(QStringLiteral("teklifReddet"));
    dugmeler << k << rd;
  }
  // Withdrawing an offer uses the same `bitir` call as cancelling and ending below; only the texts
  // differ.
  if (veren && durum == QLatin1String("firmada")) {
    auto *g = cerceveDugme(
        QStringLiteral("Teklifi geri al"),
        [this, kid] {
          Json a2 = json::nesne("id", kid);
          [[maybe_unused]] auto t =
              calistir(kurye_paylasimi::bitir, a2, QStringLiteral("Teklif geri alındı."));
        },
        true);
    g->setObjectName(QStringLiteral("teklifiGeriAl"));
    dugmeler << g;
  }
  // "bekliyor" reaches this only on the asker's side, since the giver has the answer block
  // instead; "kuryede" reaches it on both.
  if ((!veren && durum == QLatin1String("bekliyor")) || durum == QLatin1String("kuryede")) {
    const bool bekliyor = durum == QLatin1String("bekliyor");
    auto *b = cerceveDugme(
        bekliyor ? QStringLiteral("İsteği iptal et") : QStringLiteral("Vazgeç"),
        [this, kid, bekliyor] {
          Json a2 = json::nesne("id", kid);
          [[maybe_unused]] auto t =
              calistir(kurye_paylasimi::bitir, a2,
                       bekliyor ? QStringLiteral("İstek iptal edildi.")
                                : QStringLiteral("Paylaşım bitirildi; geçici kayıt kalktı."));
        },
        true);
    b->setObjectName(QStringLiteral("paylasimBitir"));
    dugmeler << b;
  }
  // The row is made only when it has buttons, so a card without actions gets no empty strip at its
  // end.
  if (!dugmeler.isEmpty()) {
    auto *s = new QWidget;
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 0, 0, 0);
    sy->setSpacing(8);
    for (QWidget *d : dugmeler) sy->addWidget(d);
    sy->addStretch(1);
    parcalar << s;
  }
  auto *k = cerceveliKart(parcalar);
  k->setObjectName(QStringLiteral("paylasimKarti"));
  // Ties the card to its record by the same id text that keys the choice maps.
  k->setProperty("kayit", kayit.kimlik);
  return k;
}

void TeslimKuryePaylasimi::ciz() {
  // The form is taken out before the layout is emptied, so the same object, with whatever it
  // holds, comes back after each redraw instead of being cleared away with the rest.
  if (talep_) {
    govde_->removeWidget(talep_);
    talep_->hide();
    talep_->setParent(this);
  }
  bilesenler::duzeniBosalt(govde_);
  if (!hata_.isEmpty()) govde_->addWidget(hataKutusu(hata_));
  if (!bilgi_.isEmpty()) govde_->addWidget(bilgiKutusu(bilgi_));
  const auto kutu = [this](const QString &baslik,
                           const std::optional<QList<kurye_paylasimi::Paylasim>> &liste,
                           const QString &bosYazi, bool veren, const QString &ad) {
    // On a counterpart's page a box without records is left out; on the general page it is shown
    // even when empty.
    const bool goster = !karsi_ || (liste && !liste->empty());
    if (!goster) return;
    QList<QWidget *> parcalar{baslikYazi(baslik)};
    // A list that has no value yet gets the title alone: the "none" text would claim something
    // that has not been read. A list that is present but empty does get it.
    if (liste) {
      if (liste->empty()) parcalar << paylasimYazi(bosYazi, Rol::ikincil, QStringLiteral("font-size:13px;"));
      for (const kurye_paylasimi::Paylasim &k : *liste) parcalar << kart(k, veren);
    }
    // Only the incoming box, the one that asks for a decision, gets the coloured edge.
    auto *b = beyazKutu(parcalar, 8, veren ? std::optional(tema::Rol::hataKenar) : std::nullopt);
    b->setObjectName(ad);
    govde_->addWidget(b);
  };
  kutu(QStringLiteral("Size gelen istekler"), gelen_, QStringLiteral("İstek yok."), true,
       QStringLiteral("gelenKutusu"));
  if (talep_) {
    govde_->addWidget(talep_);
    // Undoes the `hide` above, since adding a widget to a layout does not show one that was hidden
    // explicitly.
    talep_->show();
  }
  kutu(karsi_ ? QStringLiteral("İstekler ve teklifler") : QStringLiteral("Gönderdiğiniz istekler"), giden_,
       QStringLiteral("Henüz istek göndermediniz."), false, QStringLiteral("gidenKutusu"));
  // With a counterpart and nothing to draw, the whole widget disappears so that it takes no room
  // on that page; messages and the request form count as content too.
  setVisible(govde_->count() > 0 || !karsi_);
}
