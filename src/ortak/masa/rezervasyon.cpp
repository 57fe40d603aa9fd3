/*
 * Builds the questions asked before a reservation changes and carries the change out once the
 * person agrees. A button of the row starts a coroutine that asks, waits for the answer, calls the
 * backend and then either runs the host's callback or shows why it failed. The widget can vanish
 * during either wait, so it is watched through a `QPointer`. The row works on its own copy of the
 * reservation, which nothing here updates; new data needs a new row.
 */
#include "ortak/masa/rezervasyon.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>

#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/paketler_islem.h"
#include "zemvar/paketler.h"

namespace rezervasyon {

namespace {

const QString paragraf = QStringLiteral("\n\n");

// The table given by the caller wins over the record's own, and with neither the table part is
// left out. Table 5 at 19:30 for four gives "Masa 5 · ", the name, then " (19:30, 4 kişi)". A
// missing time is replaced by now and a missing head count by a dash.
QString rezervasyonOzeti(const rezervasyonlar::Rezervasyon &r, const std::optional<QString> &masa,
                         qint64 simdiMs) {
  QString s;
  if (masa || r.masa) s = QStringLiteral("Masa ") + (masa ? *masa : *r.masa) + QStringLiteral(" · ");
  const qint64 bas = r.zaman.value_or(simdiMs);
  s += r.ad + QStringLiteral(" (") + saat(bas) + QStringLiteral(", ") + r.kisi.value_or(QStringLiteral("—")) +
       QStringLiteral(" kişi)");
  return s;
}

}  // namespace

QString saat(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }

// Any `durum` other than "geldi" and "gelmedi" gets the cancel question.
QString rezervasyonOnayMetni(const rezervasyonlar::Rezervasyon &r, const QString &durum,
                             const std::optional<QString> &masa, qint64 simdiMs) {
  const QString oz = rezervasyonOzeti(r, masa, simdiMs);
  if (durum == QLatin1String("geldi")) {
    QString s;
    const qint64 bas = r.zaman.value_or(simdiMs);
    // For a 19:30 reservation at 19:05 the difference is 1500000 ms, so 25 minutes, and the early
    // note appears. At 19:20 it is exactly 10 and the note stays out, as it does for late guests,
    // whose difference is negative. A reservation without a time gives 0.
    const qint64 dk = json::enYakinTam(double(bas - simdiMs) / 60000.0).value_or(0);
    if (dk > 10)
      s = QStringLiteral("Erken geldi: rezervasyon ") + saat(bas) + QStringLiteral(", şimdi ") +
          saat(simdiMs) + QStringLiteral(" (") + QString::number(dk) + QStringLiteral(" dk erken).") +
          paragraf;
    s += oz + QStringLiteral(" geldi olarak işaretlensin mi?");
    if (r.onSiparis) {
      if (!r.mutfakta)
        s += paragraf + QStringLiteral("Ön sipariş (") + *r.onSiparis +
             QStringLiteral(") hemen mutfağa verilir ve masaya eklenir.");
      else
        s += paragraf + QStringLiteral("Ön sipariş zaten mutfakta.");
    }
    return s;
  }
  if (durum == QLatin1String("gelmedi")) {
    QString s = QStringLiteral("Müşteriyi aradınız mı?");
    if (r.telefon) s += QStringLiteral(" (") + *r.telefon + QLatin1Char(')');
    return s + paragraf + oz + QStringLiteral(" gelmedi olarak işaretlensin mi? Masa boşa çıkar.");
  }
  QString s = oz + QStringLiteral(" rezervasyonu iptal edilsin mi?");
  if (r.mutfakta)
    s += paragraf +
         QStringLiteral("Mutfağa verilmiş ön sipariş masada kalır; gerekirse Siparişler'den silin.");
  return s;
}

QString rezervasyonOnayMetni(const rezervasyonlar::Rezervasyon &r, const QString &durum,
                             const std::optional<QString> &masa) {
  return rezervasyonOnayMetni(r, durum, masa, Paketler::simdiMs());
}

// The row asks this only when there is a pre-order; without one the middle paragraph would be
// blank.
QString mutfagaSorusu(const rezervasyonlar::Rezervasyon &r) {
  QString s;
  if (r.masa) s = QStringLiteral("Masa ") + *r.masa + QStringLiteral(" · ");
  const qint64 bas = r.zaman.value_or(Paketler::simdiMs());
  return s + r.ad + QStringLiteral(" (") + saat(bas) +
         QStringLiteral(") ön siparişi şimdi mutfağa verilsin mi?") + paragraf +
         r.onSiparis.value_or(QString()) + paragraf + QStringLiteral("Masaya sipariş olarak girer.");
}

// The arguments are taken by value because the coroutine outlasts the call: references could
// dangle while the question is open. False means either that the person declined or that the
// change failed; the caller need not report the failure, since that is done here.
QCoro::Task<bool> rezervasyonDurumuYap(QWidget *baglam, QString kod, rezervasyonlar::Rezervasyon r,
                                       QString durum, std::optional<QString> masa) {
  QPointer<QWidget> b(baglam);
  const QString soru = rezervasyonOnayMetni(r, durum, masa);
  const QString evet = durum == QLatin1String("geldi")     ? QStringLiteral("Geldi")
                       : durum == QLatin1String("gelmedi") ? QStringLiteral("Gelmedi")
                                                           : QStringLiteral("İptal et");
  const bool tamam = co_await bilesenler::onayIste(baglam, soru, evet, durum == QLatin1String("iptal"));
  if (!tamam) co_return false;
  std::exception_ptr hata;
  try {
    co_await rezervasyonlar::durumYaz(kod, r.id, durum);
  } catch (...) {
    hata = std::current_exception();
  }
  // A change the backend took counts as success even if `baglam` has gone meanwhile; only the
  // failure message needs the widget.
  if (!hata) co_return true;
  if (b) {
    QString metin = paketler::hataMetni(hata);
    // A failure without a text of its own still has to show something.
    if (metin.isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
    bilesenler::bildir(b, metin, true);
  }
  co_return false;
}

}  // namespace rezervasyon

namespace {

QPushButton *rezervasyonDugmesi(const QString &metin, const char *ad, ogeler::Rol rol, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QString::fromLatin1(ad));
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, rol, QStringLiteral("QPushButton{border-radius:6px;padding:2px 10px;}"));
  return b;
}

}  // namespace

RezervasyonDugmeleri::RezervasyonDugmeleri(QString kod, rezervasyonlar::Rezervasyon rezervasyon,
                                           std::function<void()> sonra, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), r_(std::move(rezervasyon)), sonra_(std::move(sonra)) {
  setObjectName(QStringLiteral("RezervasyonDugmeleri"));
  auto *l = new KasaAkisDuzeni(this, 4, 4);
  l->setContentsMargins(0, 0, 0, 0);
  // Offered only while there is a pre-order that the kitchen does not have yet.
  if (r_.onSiparis && !r_.mutfakta) {
    auto *m =
        rezervasyonDugmesi(QStringLiteral("Mutfağa ver"), "mutfagaVer", ogeler::Rol::uyariSecenek, this);
    connect(m, &QPushButton::clicked, this, [this] { bilesenler::arkada(mutfagaVer(), this); });
    l->addWidget(m);
  }
  // The second string serves twice: as the button's object name and as the state sent to the
  // backend. Renaming one renames the other.
  const std::tuple<const char *, const char *, ogeler::Rol> dugmeler[] = {
      {"Geldi", "geldi", ogeler::Rol::basariSecenek},
      {"Gelmedi", "gelmedi", ogeler::Rol::yuzeySecim},
      {"İptal", "iptal", ogeler::Rol::hataSecenek}};
  for (const auto &[metin, durum, rol] : dugmeler) {
    auto *b = rezervasyonDugmesi(QString::fromUtf8(metin), durum, rol, this);
    // Copied for the handler, since the loop's variables are gone by the time of a click.
    const QString d = QString::fromLatin1(durum);
    connect(b, &QPushButton::clicked, this, [this, d] { bilesenler::arkada(durumYap(d), this); });
    l->addWidget(b);
  }
}

QCoro::Task<> RezervasyonDugmeleri::durumYap(QString durum) {
  QPointer<RezervasyonDugmeleri> ben(this);
  // A row that is gone has a host that read again or is gone itself.
  const bool tamam = co_await rezervasyon::rezervasyonDurumuYap(this, kod_, r_, durum);
  // `ben` is tested before `sonra_` is read, as the callback is a member of a row that may no
  // longer exist.
  if (tamam && ben && ben->sonra_) ben->sonra_();
}

// Copies the members before the first wait, so the later steps do not read them from a row that
// may be gone.
QCoro::Task<> RezervasyonDugmeleri::mutfagaVer() {
  QPointer<RezervasyonDugmeleri> ben(this);
  auto sonra = sonra_;
  const QString kod = kod_;
  const rezervasyonlar::Rezervasyon r = r_;
  const bool tamam =
      co_await bilesenler::onayIste(this, rezervasyon::mutfagaSorusu(r), QStringLiteral("Mutfağa ver"));
  // A row that vanished while the question was open sends nothing, even if the answer was yes.
  if (!tamam || !ben) co_return;
  std::exception_ptr hata;
  try {
    co_await rezervasyonlar::mutfagaVer(kod, r.id);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!hata) {
    // Runs the local copy: it lives in the coroutine's frame and so outlasts the row, should the
    // host remove that row while reading again.
    if (ben && sonra) sonra();
    co_return;
  }
  if (ben) {
    QString metin = paketler::hataMetni(hata);
    if (metin.isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
    bilesenler::bildir(ben, metin, true);
  }
}
