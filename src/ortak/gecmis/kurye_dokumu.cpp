/*
 * Shows one courier's work sessions and earnings for a range of days, and lets the range be
 * changed by date or by ready-made choices. Each change of range ends in _yukle(), which checks
 * the range, reads the statement and keeps it in dokum_; ciz() then rebuilds the whole body from
 * the members. The earnings arrangement is read separately and only adds to the texts, so either
 * answer may come first. A counter makes sure that only the newest statement read is taken over.
 */
#include "ortak/gecmis/kurye_dokumu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/gecmis/gecmis_ogeleri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/gecmis_renkleri.h"
#include "tema/tema.h"
#include "veri/hakedis_dokumu.h"
#include "veri/mesai_islem.h"
#include "zemvar/para.h"

namespace gr = gecmis_renkleri;
using GR = gecmis_renkleri::R;
namespace kurye_dokumu {

using namespace isletme_gecmis_mesai;

// For the kind "yan" the text ends before the earnings. For the others a missing amount is stated
// in words, and the salary remark follows independently of whether there is an amount.
QString ozetMetni(const Json &dokum, const QString &tur, const std::optional<Json> &duzen) {
  const hakedis_dokumu::Ozet d = hakedis_dokumu::ozet(dokum);
  QString m = d.teslim + QStringLiteral(" teslim (") + para::metin(d.tutar) +
              QStringLiteral(") · hakedişe esas ") + d.paket + QStringLiteral(" paket · mesai ") +
              sureG(d.mesaiMs) + QStringLiteral(", mola ") + sureG(d.molaMs);
  if (tur == u"yan") return m;
  if (d.kazanc)
    m += QStringLiteral(" — tahmini kazanç ") + para::metin(*d.kazanc);
  else
    m += QStringLiteral(" — hakediş düzeni tanımlı değil");
  if (hakedis_dokumu::aylikPaketBasi(duzen)) m += QStringLiteral(" (maaş hariç)");
  return m;
}

QString oturumMetni(const Json &oturum, const QString &tur, const std::optional<Json> &duzen) {
  const hakedis_dokumu::Oturum o = hakedis_dokumu::oturum(oturum);
  QString m = tarihSaatG(o.baslangic) + QStringLiteral(" → ");
  if (o.bitis)
    m += tarihSaatG(o.bitis);
  else if (o.planliBitis)
    m += tarihSaatG(o.planliBitis);
  else
    m += QStringLiteral("-");
  m += QStringLiteral(" · ") + sureG(o.sureMs);
  if (o.molaMs > 0) m += QStringLiteral(" (mola ") + sureG(o.molaMs) + QStringLiteral(")");
  if (o.mesaiDisi) m += QStringLiteral(" · ek mesai");
  m += QStringLiteral(" · ") + o.paket + QStringLiteral(" paket");
  // The amount is left out for the kind "yan" and under a monthly arrangement; otherwise it
  // appears only if the session has one.
  if (tur != u"yan" && !hakedis_dokumu::aylikPaketBasi(duzen))
    if (o.kazanc) m += QStringLiteral(" · ") + para::metin(*o.kazanc);
  return m;
}

// Returns the message for a range that must not be sent, or nothing when it is fine. Both ends
// count: 1 January to 3 March of a common year is 61 days apart, thus 62 days, and passes; 4 March
// is refused. A single day is allowed.
std::optional<QString> aralikHatasi(const QDate &bas, const QDate &son) {
  if (son < bas) return QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz.");
  // Counted in calendar days: a range across a clock change is as long as
  // its days, whatever the hours of its two ends.
  if (bas.daysTo(son) + 1 > 62) return QStringLiteral("En fazla 62 günlük aralık seçilebilir.");
  return std::nullopt;
}

// On Wednesday 15 May, dayOfWeek() is 3, so the week began on the 13th. "Bu hafta" is then 13 to
// 15 May, "Geçen hafta" 6 to 12 May, "Bu ay" 1 to 15 May, and the last case 1 to 30 April. A label
// that matches none of the three tests also gets the previous month.
std::pair<QDate, QDate> hazirAralik(const QString &etiket, const QDate &t) {
  const QDate pazartesi = t.addDays(-(t.dayOfWeek() - 1));
  const QDate ayBasi(t.year(), t.month(), 1);
  if (etiket == u"Bu hafta") return {pazartesi, t};
  if (etiket == u"Geçen hafta") return {pazartesi.addDays(-7), pazartesi.addDays(-1)};
  if (etiket == u"Bu ay") return {ayBasi, t};
  return {ayBasi.addMonths(-1), ayBasi.addDays(-1)};
}

}  // namespace kurye_dokumu

KuryeDokumu::KuryeDokumu(QString kod, QString tel, QString tur, QString ad, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tel_(std::move(tel)), tur_(std::move(tur)), ad_(std::move(ad)) {
  setObjectName(QStringLiteral("KuryeDokumu"));
  duzen_l_ = new QVBoxLayout(this);
  duzen_l_->setContentsMargins(0, 0, 0, 0);
  son_ = isletme_gecmis_mesai::simdi().date();
  // Seven days, today included.
  bas_ = son_.addDays(-6);
  // Both reads are started without waiting for either, and each redraws the card when its answer
  // is there.
  duzenOku();
  _yukle();
}

QCoro::Task<> KuryeDokumu::duzenOku() {
  QPointer<KuryeDokumu> ben(this);
  std::optional<Json> d;
  try {
    d = co_await Mesai::hakedisDuzeni(kod_, false);
  } catch (...) {  // without the arrangement the statement shows no salary remark
    // Set after a failure too: it says that the read is over, not that an arrangement was found.
    if (ben) ben->duzenOkundu_ = true;
    co_return;
  }
  if (!ben) co_return;
  duzen_ = d;
  duzenOkundu_ = true;
  // The statement may already be on screen without the salary remark, so it is drawn again.
  ciz();
}

// Takes the range unchecked; _yukle() judges it. A refused range stays in bas_ and son_, so the
// date buttons show it and the user can correct one end.
void KuryeDokumu::aralikAyarla(const QDate &bas, const QDate &son) {
  bas_ = bas;
  son_ = son;
  _yukle();
}

void KuryeDokumu::_hazir(const QString &etiket) {
  const auto [b, s] = kurye_dokumu::hazirAralik(etiket, isletme_gecmis_mesai::simdi().date());
  aralikAyarla(b, s);
}

QCoro::Task<> KuryeDokumu::_yukle() {
  if (const std::optional<QString> h = kurye_dokumu::aralikHatasi(bas_, son_)) {
    // Not sent; the statement of the previous range stays under the message.
    hata_ = *h;
    // Keeps ciz() from treating the message as a failed read. The counter is not raised on this
    // path, so a read already under way for the former range is still taken over.
    okunamadi_ = false;
    ciz();
    co_return;
  }
  QPointer<KuryeDokumu> ben(this);
  // Numbers this read. If the range changes twice in quick succession, the reads are 1 and 2; when
  // the answer to 1 arrives, yukleme_ is 2 and the answer is dropped, even if it comes last.
  const quint64 no = ++yukleme_;
  hata_.clear();
  okunamadi_ = false;
  // Without a statement ciz() shows the reading state, so the old figures never stand under the
  // new dates. The page goes back to the first, since the new list may be shorter.
  dokum_.reset();
  sayfa_ = 0;
  ciz();
  const qint64 bas = bas_.startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
  // The end is inclusive: 86399999 ms are 24 hours less one millisecond, counted from the start of
  // the last day.
  const qint64 bit = son_.startOfDay(Qt::LocalTime).toMSecsSinceEpoch() + 86399999;
  Json c;
  try {
    c = co_await Mesai::hakedisAraligi(kod_, tel_, tur_, bas, bit);
  } catch (...) {
    // The test of `ben` must stand first, since yukleme_ is read through it. A failure of an
    // outdated read is dropped just like its answer.
    if (!ben || no != ben->yukleme_) co_return;
    hata_ = QStringLiteral("Geçmiş yüklenemedi.");
    okunamadi_ = true;
    ciz();
    co_return;
  }
  if (!ben || no != yukleme_) co_return;
  dokum_ = c;
  ciz();
}

QCoro::Task<> KuryeDokumu::_tarihSec(bool baslangic) {
  QPointer<KuryeDokumu> ben(this);
  const QDate simdiki = baslangic ? bas_ : son_;
  const std::optional<QDate> d = co_await stok_ortak::tarihSecici(this, simdiki, QDate(2024, 1, 1),
                                                                  isletme_gecmis_mesai::simdi().date());
  // Closing the picker without a choice leaves the range as it was and reads nothing.
  if (!ben || !d) co_return;
  if (baslangic)
    bas_ = *d;
  else
    son_ = *d;
  // The new date is not compared with the other end here; if they do not fit, _yukle() shows the
  // message and the other end can be picked next.
  co_await _yukle();
}

void KuryeDokumu::_kuryeSayfasi() {
  kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel_, tur_});
  kurye_detay::hakedisKuryesi().ayarla(std::nullopt);
  // Comes last, so that whoever reacts to the counter already finds the chosen courier set.
  gecmis::gecmistenKuryeye().artir();
}

// May run from a click on a widget of the old body, such as the page buttons, which is why that
// body is handed to cikarSonraSil() and not deleted directly.
void KuryeDokumu::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  duzen_l_->addWidget(govde_);
  govde_->show();

  auto *baslik = new QWidget(govde_);
  auto *by = new QHBoxLayout(baslik);
  by->setContentsMargins(0, 0, 0, 0);
  by->setSpacing(0);
  auto *ad = stok_ortak::baglanti(
      ad_, [this] { _kuryeSayfasi(); }, 14, std::nullopt, baslik);
  ad->setObjectName(QStringLiteral("kuryeAdi"));
  QFont kalin = ad->font();
  kalin.setBold(true);
  ad->setFont(kalin);
  by->addWidget(ad);
  auto *bb = new QLabel(QStringLiteral(" — mesai geçmişi ve hakediş"), baslik);
  ogeler::rol(bb, ogeler::Rol::metin, QStringLiteral("font-weight:bold;font-size:14px;"));
  by->addWidget(bb);
  by->addStretch(1);
  dz->addWidget(baslik);
  if (tur_ == u"yan") {
    auto *n = new QLabel(
        QStringLiteral("Aracıdan gelen kurye: hakedişini aracı firma öder; burada yalnızca mesai ve "
                       "paketleri görünür."),
        govde_);
    n->setObjectName(QStringLiteral("yanNotu"));
    n->setWordWrap(true);
    n->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(gr::css(GR::amberYazi)));
    dz->addWidget(n);
  }
  auto *satir = new QWidget(govde_);
  auto *ak = new ogeler::AkisDuzeni(satir, 8);
  auto *basE = new QLabel(QStringLiteral("Başlangıç"), satir);
  ak->addWidget(basE);
  auto *basB = new QPushButton(tema::tarihMetni(bas_.startOfDay(Qt::LocalTime).toMSecsSinceEpoch()), satir);
  basB->setObjectName(QStringLiteral("baslangic"));
  ogeler::rol(basB, ogeler::Rol::sessiz, QStringLiteral("padding:4px 10px;"));
  connect(basB, &QPushButton::clicked, this, [this] { bilesenler::arkada(_tarihSec(true), this); });
  ak->addWidget(basB);
  ak->addWidget(new QLabel(QStringLiteral("Bitiş"), satir));
  auto *sonB = new QPushButton(tema::tarihMetni(son_.startOfDay(Qt::LocalTime).toMSecsSinceEpoch()), satir);
  sonB->setObjectName(QStringLiteral("bitis"));
  ogeler::rol(sonB, ogeler::Rol::sessiz, QStringLiteral("padding:4px 10px;"));
  connect(sonB, &QPushButton::clicked, this, [this] { bilesenler::arkada(_tarihSec(false), this); });
  ak->addWidget(sonB);
  for (const QString &e : {QStringLiteral("Bu hafta"), QStringLiteral("Geçen hafta"), QStringLiteral("Bu ay"),
                           QStringLiteral("Geçen ay")}) {
    auto *h = isletme_gecmis_mesai::hapDugme(
        e, false, [this, e] { _hazir(e); }, 12, satir);
    h->setObjectName(QStringLiteral("hazir:") + e);
    ak->addWidget(h);
  }
  dz->addWidget(satir);
  // A range refused stands above the statement kept; a failed read is the
  // read state's, with "Yeniden dene".
  if (!hata_.isEmpty() && !okunamadi_) {
    auto *h = new QLabel(hata_, govde_);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hataKoyu);
    dz->addWidget(h);
  }
  // Without a statement there are three cases: a read under way and a failed one both use the
  // reading state, while a refused range shows only its message above.
  if (!dokum_ && (hata_.isEmpty() || okunamadi_)) {
    auto *y = new OkumaDurumu(nullptr, govde_);
    y->setObjectName(QStringLiteral("yukleniyor"));
    y->kenarlariAyarla(0, 0, 0, 0);
    y->yenidenDenemeAyarla([this] { bilesenler::arkada(_yukle(), this); });
    if (okunamadi_) y->hata(hata_);
    dz->addWidget(y);
  }
  if (dokum_) {
    // duzen_ may still be empty at this point; duzenOku() redraws once it has arrived.
    auto *oz = new QLabel(kurye_dokumu::ozetMetni(*dokum_, tur_, duzen_), govde_);
    oz->setObjectName(QStringLiteral("ozet"));
    oz->setWordWrap(true);
    ogeler::rol(oz, ogeler::Rol::onayOzeti,
                QStringLiteral("QLabel{padding:8px 10px;border-radius:6px;font-size:12px;}"));
    dz->addWidget(oz);
    const QList<Json> oturumlar = hakedis_dokumu::oturumlar(*dokum_);
    if (oturumlar.isEmpty()) {
      auto *b = new QLabel(QStringLiteral("Bu aralıkta mesai oturumu yok."), govde_);
      b->setObjectName(QStringLiteral("bos"));
      ogeler::rol(b, ogeler::Rol::ikincil);
      dz->addWidget(b);
    }
    // Rounded up to pages of 30: 61 sessions give 90 / 30 = 3 pages, 30 give 1 and none gives 0.
    const int sayfaSayisi = int((oturumlar.size() + 29) / 30);
    // Brings the page back into the list; with 0 pages it becomes 0 and never negative.
    if (sayfa_ >= sayfaSayisi) sayfa_ = std::max(0, sayfaSayisi - 1);
    // The last page ends with the list: for 61 sessions page 2 starts at 60 and holds a single
    // row.
    for (int i = sayfa_ * 30; i < std::min<int>(int(oturumlar.size()), sayfa_ * 30 + 30); ++i) {
      auto *l = new QLabel(kurye_dokumu::oturumMetni(oturumlar[i], tur_, duzen_), govde_);
      l->setObjectName(QStringLiteral("oturum"));
      l->setWordWrap(true);
      ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-size:12px;"));
      dz->addWidget(l);
    }
    if (oturumlar.size() > 30) {
      auto *p = new SayfaDugmeleri(
          int(oturumlar.size()), sayfa_,
          [this](int s) {
            // Turning a page draws from the statement already held and sends no request.
            sayfa_ = s;
            ciz();
          },
          govde_);
      p->setObjectName(QStringLiteral("sayfalar"));
      dz->addWidget(p);
    }
  }
  // Sent at the end of each redraw, when the new body is complete; this method has no earlier way
  // out.
  Q_EMIT cizildi();
}
