/*
 * Runs the invoice form from the connection check to the result. The constructor makes the inputs,
 * draws the form and starts baglantiOku; kes then sends the buyer's data and fills either sonuc_
 * or hata_. Each step changes members and calls ciz, and kur lays out the widgets from those
 * members. faturaPenceresiAc puts the form in a dialog and translates its closing code for the
 * caller.
 */
#include "ortak/kasa/kasa_fatura_penceresi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/paketler.h"

namespace kasa_fatura {
namespace detail {

// Drops everything up to the mark and the spaces behind it, wherever the mark stands: "x EBELGE:
// Hata" becomes "Hata". Text without the mark comes back whole.
QString ebelgeKodunuAt(const QString &metin) {
  const int i = metin.indexOf(QLatin1String("EBELGE:"));
  if (i < 0) return metin;
  int j = i + 7;
  while (j < metin.size() && metin.at(j).isSpace()) ++j;
  return metin.mid(j);
}

QString hata(std::exception_ptr e) { return ebelgeKodunuAt(paketler::hamMetin(e)); }

// Only the chosen type's keys go in. What was typed under the other type stays in its input but is
// not sent, while adres and eposta serve both types.
Json aliciHaritasi(const QString &tur, const std::function<QString(const char *)> &alan) {
  Json m = Json::object();
  m["tur"] = json::ss(tur);
  const bool kurumsal = tur == QLatin1String("kurumsal");
  const QList<const char *> anahtarlar =
      kurumsal ? QList<const char *>{"vkn", "unvan", "vergiDairesi", "adres", "eposta"}
               : QList<const char *>{"tckn", "ad", "adres", "eposta"};
  for (const char *k : anahtarlar) m[k] = json::ss(alan(k));
  return m;
}

// The list order is the order on screen. Each key must have an input made in the constructor,
// because kur looks it up by name.
QList<std::pair<const char *, QString>> aliciAlanlari(const QString &tur) {
  QList<std::pair<const char *, QString>> l;
  if (tur == QLatin1String("kurumsal"))
    l = {{"vkn", QStringLiteral("Vergi no (VKN) ya da şahıs şirketinde TCKN")},
         {"unvan", QStringLiteral("Unvan")},
         {"vergiDairesi", QStringLiteral("Vergi dairesi")}};
  else
    l = {{"ad", QStringLiteral("Ad soyad (isteğe bağlı)")},
         {"tckn", QStringLiteral("TC kimlik no (isteğe bağlı)")}};
  l.append({"adres", QStringLiteral("Adres (isteğe bağlı)")});
  l.append({"eposta", QStringLiteral("E-posta (fatura gönderilir; isteğe bağlı)")});
  return l;
}

QDialog *faturaDiyalogu(QWidget *baglam, const QString &ad, QWidget *pencere) {
  auto *d = new QDialog(baglam);
  d->setObjectName(ad);
  d->setWindowTitle(QStringLiteral("Fatura kes"));
  // The minimum set below is also 448, so the width is fixed and only the height can vary.
  d->setMaximumWidth(448);
  auto *l = new QVBoxLayout(d);
  l->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  pencere->setContentsMargins(20, 20, 20, 20);
  // The scroll area takes ownership of the form, which is why the form can be created without a
  // parent and still goes away with the dialog.
  kaydir->setWidget(pencere);
  l->addWidget(kaydir);
  // as tall as the form, within the screen (the kit sizes it when shown)
  d->setMinimumWidth(448);
  return d;
}

FaturaPenceresi::FaturaPenceresi(QString firmaKodu, QString kaynak, QString kaynakId, QWidget *ust)
    : YenidenCizilen(ust),
      firmaKodu_(std::move(firmaKodu)),
      kaynak_(std::move(kaynak)),
      kaynakId_(std::move(kaynakId)) {
  setObjectName(QStringLiteral("faturaPenceresi"));
  // The inputs are made once and only placed again by kur, so typed text outlasts redraws and a
  // switch of buyer type. Their names are also the JSON keys used by aliciHaritasi.
  for (const char *k : {"tckn", "ad", "vkn", "unvan", "vergiDairesi", "adres", "eposta"}) {
    auto *a = kalici(new QLineEdit(this));
    a->setObjectName(QString::fromLatin1(k));
    a->hide();
    alanlar_.insert(QString::fromLatin1(k), a);
  }
  for (const char *k : {"tckn", "vkn"}) {
    // vkn shares the limit of 11 because its label also allows a TCKN. The hint only picks an
    // on-screen keyboard; it does not filter the text.
    alanlar_[QString::fromLatin1(k)]->setMaxLength(11);
    alanlar_[QString::fromLatin1(k)]->setInputMethodHints(Qt::ImhDigitsOnly);
  }
  alanlar_[QStringLiteral("eposta")]->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  // Drawing comes before the check, so the form is already laid out while the answer is awaited.
  hemenCiz();
  baglantiOku();
}

QLineEdit *FaturaPenceresi::alan(const char *anahtar) { return alanlar_.value(QString::fromLatin1(anahtar)); }

QString FaturaPenceresi::d(const char *anahtar) const {
  QLineEdit *a = alanlar_.value(QString::fromLatin1(anahtar));
  return a ? a->text() : QString();
}

Json FaturaPenceresi::alici() const {
  return aliciHaritasi(aliciTuru_, [this](const char *k) { return d(k); });
}

// bagli_ has three states: empty while unknown, false for drafts only, true for real invoices. The
// form may be closed during the wait, so no member is touched before ben is tested.
QCoro::Task<> FaturaPenceresi::baglantiOku() {
  QPointer<FaturaPenceresi> ben(this);
  const bool bagli = co_await bagliMi(firmaKodu_);
  if (!ben) co_return;
  bagli_ = bagli;
  ciz();
}

void FaturaPenceresi::kapat() {
  // The code tells faturaPenceresiAc whether the window was closed from the form or after a
  // result. Outside a dialog the cast gives null and nothing happens.
  if (auto *d = qobject_cast<QDialog *>(window())) d->done(sonuc_.isEmpty() ? formdan : sonucla);
}

QCoro::Task<> FaturaPenceresi::kes() {
  QPointer<FaturaPenceresi> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  Json belge;
  std::exception_ptr hataVar;
  try {
    // alici() builds a new object at this point, so edits made during the wait do not reach it.
    belge = co_await belgeKes(firmaKodu_, kaynak_, kaynakId_, alici(), eAdisyon_);
    // A reply that is not an object is thrown into the same catch, so it ends up in hata_ like a
    // failed call instead of reaching sonucMetni.
    if (!belge.is_object()) throw std::runtime_error("İşlem yapılamadı.");
  } catch (...) {
    hataVar = std::current_exception();
  }
  // The error was only stored in the catch, so this single test covers success and failure before
  // any member is written.
  if (!ben) co_return;
  mesgul_ = false;
  if (hataVar)
    hata_ = hata(hataVar);
  else
    sonuc_ = sonucMetni(belge);
  ciz();
}

void FaturaPenceresi::kur(QVBoxLayout *l) {
  auto *bas = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Fatura kes"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:600;"));
  bas->addWidget(baslik, 1);
  auto *kapa = new QToolButton;
  kapa->setObjectName(QStringLiteral("kapat"));
  kapa->setText(QStringLiteral("✕"));
  kapa->setToolTip(QStringLiteral("Kapat"));
  connect(kapa, &QToolButton::clicked, this, [this] { kapat(); });
  bas->addWidget(kapa);
  l->addLayout(bas);

  // A result replaces the whole form. The early return leaves no key to issue a second document
  // from this window, and both remaining buttons go through kapat.
  if (!sonuc_.isEmpty()) {
    auto *s = new QLabel(sonuc_);
    s->setTextFormat(Qt::PlainText);  // it holds the bill number the backend gave
    s->setObjectName(QStringLiteral("sonuc"));
    s->setWordWrap(true);
    ogeler::rol(s, ogeler::Rol::basariKutusu, QStringLiteral("border-radius:10px;padding:12px;"));
    l->addWidget(s);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"));
    tamam->setObjectName(QStringLiteral("tamam"));
    ogeler::rol(tamam, ogeler::Rol::birincil, QStringLiteral("border-radius:8px;padding:10px;"));
    connect(tamam, &QPushButton::clicked, this, [this] { kapat(); });
    l->addWidget(tamam);
    return;
  }
  // The first test keeps the warning away while the state is unknown, when the optional holds no
  // value to read.
  if (bagli_ && !*bagli_) {
    auto *n =
        new QLabel(QStringLiteral("Bağlantı kurulunca fatura kesilir: şimdilik taslak kaydedilir "
                                  "(Ayarlar › Bağlantılar › e-Fatura / e-Arşiv)."));
    n->setObjectName(QStringLiteral("uyari"));
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::uyariSeridi, QStringLiteral("border-radius:8px;padding:10px;"));
    l->addWidget(n);
  }
  auto *secim = new QHBoxLayout;
  for (const auto &[deger, etiket] :
       {std::pair{QStringLiteral("bireysel"), QStringLiteral("Bireysel")},
        std::pair{QStringLiteral("kurumsal"), QStringLiteral("Kurumsal (firma)")}}) {
    auto *b = new QPushButton(etiket);
    b->setObjectName(QStringLiteral("tur_") + deger);
    b->setCheckable(true);
    // The checked state comes from aliciTuru_, not from the button, so pressing the selected type
    // again leaves it selected after the redraw.
    b->setChecked(aliciTuru_ == deger);
    ogeler::rol(b, aliciTuru_ == deger ? ogeler::Rol::markaAcikSecili : ogeler::Rol::kart,
                QStringLiteral("border-radius:8px;padding:8px;"));
    // A plain copy for the handler, since deger refers into the temporary list of this loop, which
    // is gone by the time of a click.
    const QString v = deger;
    connect(b, &QPushButton::clicked, this, [this, v] {
      aliciTuru_ = v;
      ciz();
    });
    secim->addWidget(b);
  }
  l->addLayout(secim);
  // The label is new on each draw, but the input is the lasting one from the constructor.
  auto ekle = [this, l](const char *anahtar, const QString &etiket) {
    auto *e = new QLabel(etiket);
    ogeler::rol(e, ogeler::Rol::etiket, QStringLiteral("font-size:12px;"));
    l->addWidget(e);
    QLineEdit *a = alan(anahtar);
    ogeler::rol(a, ogeler::Rol::koyuCerceveliAlan, QStringLiteral("border-radius:8px;padding:6px;"));
    l->addWidget(a);
  };
  for (const auto &[anahtar, etiket] : aliciAlanlari(aliciTuru_)) ekle(anahtar, etiket);
  if (kaynak_ == QLatin1String("masa_hesabi")) {
    auto *k = new QCheckBox(QStringLiteral("e-Adisyon olarak kes"));
    k->setObjectName(QStringLiteral("eAdisyon"));
    k->setChecked(eAdisyon_);
    connect(k, &QCheckBox::toggled, this, [this](bool v) {
      eAdisyon_ = v;
      ciz();
    });
    l->addWidget(k);
  }
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_);
    h->setTextFormat(Qt::PlainText);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hata);
    l->addWidget(h);
  }
  auto *kesB = new QPushButton(
      mesgul_ ? QStringLiteral("Kesiliyor…")
              : (bagli_.value_or(false) ? QStringLiteral("Faturayı kes") : QStringLiteral("Taslak kaydet")));
  kesB->setObjectName(QStringLiteral("kes"));
  // The key stays off until the connection state is known. Until then its text is already "Taslak
  // kaydet", the same as for no connection.
  kesB->setEnabled(!mesgul_ && bagli_.has_value());
  ogeler::rol(kesB, ogeler::Rol::markaKenarliDolu,
              QStringLiteral("QPushButton{border-radius:8px;padding:12px;}"));
  connect(kesB, &QPushButton::clicked, this, [this] {
    // Tested again besides setEnabled, so a second click that arrives before the redraw cannot
    // start another document.
    if (mesgul_) return;
    kes();
  });
  l->addWidget(kesB);
}

}  // namespace detail

// True means a document or draft was made, false that the form was closed with its own button. Any
// other closing code gives nullopt. The texts are taken by value, so they belong to the coroutine.
QCoro::Task<std::optional<bool>> faturaPenceresiAc(QWidget *baglam, QString firmaKodu, QString kaynak,
                                                   QString kaynakId) {
  auto *d = detail::faturaDiyalogu(
      baglam, QStringLiteral("faturaDiyalogu"),
      new detail::FaturaPenceresi(std::move(firmaKodu), std::move(kaynak), std::move(kaynakId)));
  const int r = co_await bilesenler::diyalogBekle(d);
  if (r == detail::FaturaPenceresi::sonucla) co_return true;
  if (r == detail::FaturaPenceresi::formdan) co_return false;
  co_return std::nullopt;
}

}  // namespace kasa_fatura
