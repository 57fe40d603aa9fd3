/*
 * Draws the invoice form for one sale and cuts its document through the shared kasa_fatura
 * functions. The constructor makes the input fields once, draws, then starts baglantiOku, whose
 * answer decides the warning, the button text and whether the button works. State lives in the
 * members: a handler changes them and calls ciz, and kur lays the whole content out again from
 * them. kes moves the window from form to busy, then to an error under the form or to the result
 * view. faturaKes at the end wraps the window in a dialog and waits for it to close.
 */
#include "muhasebe/muhasebe_fatura_penceresi.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_fatura_penceresi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

namespace muhasebe {

namespace {
// These keys serve as object names and as the keys of alanlar_. A key that aliciAlanlari returns
// must be listed here, since kur looks the field up by it and value() gives null for an unknown
// key.
const char *const alanAnahtarlari[] = {"tckn", "ad", "vkn", "unvan", "vergiDairesi", "adres", "eposta"};
}

FaturaPenceresi::FaturaPenceresi(QString kod, QString kaynak, QString kaynakId, QWidget *ust)
    : YenidenCizilen(ust), kod_(std::move(kod)), kaynak_(std::move(kaynak)), kaynakId_(std::move(kaynakId)) {
  setObjectName(QStringLiteral("muhasebeFaturaPenceresi"));
  for (const char *k : alanAnahtarlari) {
    // Each redraw places these same fields again, so text typed for one buyer kind is still there
    // after switching to the other and back.
    auto *a = kalici(new QLineEdit(this));
    a->setObjectName(QString::fromLatin1(k));
    a->hide();
    alanlar_.insert(QString::fromLatin1(k), a);
  }
  alanlar_[QStringLiteral("eposta")]->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  // The first drawing happens before the connection is known: bagli_ is still empty, so the
  // cutting button is shown but disabled until baglantiOku finishes.
  hemenCiz();
  bilesenler::arkada(baglantiOku(), this);
}

Json FaturaPenceresi::alici() const {
  return kasa_fatura::detail::aliciHaritasi(
      aliciTuru_, [this](const char *k) { return alanlar_.value(QString::fromLatin1(k))->text(); });
}

void FaturaPenceresi::aliciTuruSec(const QString &tur) {
  aliciTuru_ = tur;
  ciz();
}

QCoro::Task<> FaturaPenceresi::baglantiOku() {
  // The window can be closed during the wait. The QPointer then turns null, and no member may be
  // touched after it.
  QPointer<FaturaPenceresi> ben(this);
  const bool bagli = co_await kasa_fatura::detail::bagliMi(kod_);
  if (!ben) co_return;
  bagli_ = bagli;
  ciz();
}

QCoro::Task<> FaturaPenceresi::kes() {
  // The flag is tested and set before the first wait, so a second press while a document is being
  // cut returns at once and cannot cut it twice.
  if (mesgul_) co_return;
  QPointer<FaturaPenceresi> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  Json belge;
  // The exception is only stored here, so that success and failure both pass the check of ben and
  // the reset of mesgul_ below.
  std::exception_ptr hata;
  try {
    // alici() collects the buyer before the wait begins, so typing during the wait does not change
    // what is sent.
    belge = co_await kasa_fatura::detail::belgeKes(kod_, kaynak_, kaynakId_, alici(), eAdisyon_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  mesgul_ = false;
  if (hata)
    hata_ = stok_ortak::stokHata(hata);
  else
    sonuc_ = kasa_fatura::detail::sonucMetni(belge.is_object() ? belge : Json::object());
  ciz();
}

void FaturaPenceresi::kur(QVBoxLayout *l) {
  l->setSpacing(10);
  auto *bas = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Fatura kes"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:700;"));
  bas->addWidget(baslik, 1);
  auto *kapa = new QToolButton;
  kapa->setObjectName(QStringLiteral("kapat"));
  kapa->setText(QStringLiteral("✕"));
  kapa->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapa, ogeler::Rol::duz);
  connect(kapa, &QToolButton::clicked, this, &FaturaPenceresi::kapatIstendi);
  bas->addWidget(kapa);
  l->addLayout(bas);

  // A result ends the task: only the message and a closing button are drawn, and the return leaves
  // out the form, so the same sale cannot be cut again from here.
  if (!sonuc_.isEmpty()) {
    auto *s = new stok_ortak::MesajSeridi(sonuc_, false);
    s->setObjectName(QStringLiteral("sonuc"));
    l->addWidget(s);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"));
    tamam->setObjectName(QStringLiteral("tamam"));
    ogeler::rol(tamam, ogeler::Rol::birincil, QStringLiteral("border-radius:8px;padding:10px;"));
    connect(tamam, &QPushButton::clicked, this, &FaturaPenceresi::kapatIstendi);
    l->addWidget(tamam);
    return;
  }
  // bagli_ has three states. Empty means not yet known and shows no warning; only a definite false
  // does.
  if (bagli_ && !*bagli_) {
    auto *n = new QLabel(QStringLiteral(
        "Bağlantı kurulunca fatura kesilir: şimdilik taslak kaydedilir (Ayarlar › Bağlantılar › "
        "e-Fatura / e-Arşiv)."));
    n->setObjectName(QStringLiteral("uyari"));
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::uyariKutusu,
                QStringLiteral("border-radius:8px;padding:10px;font-size:12px;"));
    l->addWidget(n);
  }
  auto *secim = new QHBoxLayout;
  secim->setSpacing(0);
  for (const auto &[deger, etiket] :
       {std::pair{QStringLiteral("bireysel"), QStringLiteral("Bireysel")},
        std::pair{QStringLiteral("kurumsal"), QStringLiteral("Kurumsal (firma)")}}) {
    auto *b = new QPushButton(etiket);
    b->setObjectName(QStringLiteral("tur_") + deger);
    const bool secili = aliciTuru_ == deger;
    ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::sessiz, QStringLiteral("padding:8px;"));
    connect(b, &QPushButton::clicked, this, [this, v = deger] { aliciTuruSec(v); });
    secim->addWidget(b, 1);
  }
  l->addLayout(secim);
  auto ekle = [this, l](const char *anahtar, const QString &etiket) {
    QLineEdit *a = alanlar_.value(QString::fromLatin1(anahtar));
    stok_ortak::girdi(a, {}, etiket);
    l->addWidget(a);
  };
  for (const auto &[anahtar, etiket] : kasa_fatura::detail::aliciAlanlari(aliciTuru_)) ekle(anahtar, etiket);
  if (kaynak_ == QLatin1String("masa_hesabi")) {
    auto *k = new QCheckBox(QStringLiteral("e-Adisyon olarak kes"));
    k->setObjectName(QStringLiteral("eAdisyon"));
    k->setChecked(eAdisyon_);
    // The box is rebuilt on every drawing, so its state is kept in eAdisyon_. No redraw is needed,
    // as nothing else in the form depends on it.
    connect(k, &QCheckBox::toggled, this, [this](bool v) { eAdisyon_ = v; });
    l->addWidget(k);
  }
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
    l->addWidget(h);
  }
  // Busy wins over the connection state. Otherwise true offers cutting, while false and unknown
  // both read as a draft, with the unknown case disabled below.
  auto *kesB = new QPushButton(
      mesgul_ ? QStringLiteral("Kesiliyor…")
              : (bagli_.value_or(false) ? QStringLiteral("Faturayı kes") : QStringLiteral("Taslak kaydet")));
  kesB->setObjectName(QStringLiteral("kes"));
  kesB->setEnabled(!mesgul_ && bagli_.has_value());
  ogeler::rol(kesB, ogeler::Rol::birincil, QStringLiteral("border-radius:8px;padding:12px;"));
  connect(kesB, &QPushButton::clicked, this, [this] { bilesenler::arkada(kes(), this); });
  l->addWidget(kesB);
}

}  // namespace muhasebe

namespace stok_muhasebe_ek {

QCoro::Task<> faturaKes(QWidget *baglam, QString kaynak, QString kaynakId, QString kod) {
  auto *p = new muhasebe::FaturaPenceresi(std::move(kod), std::move(kaynak), std::move(kaynakId));
  auto *d = kasa_fatura::detail::faturaDiyalogu(baglam, QStringLiteral("muhasebeFaturaDiyalogu"), p);
  // The close button and the button under the result both end in accept, which closes the dialog
  // and so lets the wait below finish.
  QObject::connect(p, &muhasebe::FaturaPenceresi::kapatIstendi, d, &QDialog::accept);
  co_await bilesenler::disaTiklayincaKapananBekle(d);
}

}  // namespace stok_muhasebe_ek
