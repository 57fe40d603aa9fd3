/*
 * Collects the buyer's data for one source record, creates a draft document on the server and,
 * when the business is connected, sends it at once. The window is redrawn from its members by kur:
 * baglantiOku, aliciTuruSec and kes change the state and then call ciz. The input fields are made
 * once and reused by each drawing, so typed text survives. Both coroutines check a guarded pointer
 * after their waits. faturaKes wraps the window in a dialog and waits until it closes.
 */
#include "sayfalar/muhasebe/muhasebe_fatura_penceresi.h"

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
#include "veri/isletme_kayitlari.h"
#include "zemvar/agac.h"

namespace muhasebe {

namespace {
const char *const alanAnahtarlari[] = {"tckn", "ad", "vkn", "unvan", "vergiDairesi", "adres", "eposta"};
}

FaturaPenceresi::FaturaPenceresi(QString kod, QString kaynak, QString kaynakId, QWidget *ust)
    : YenidenCizilen(ust), kod_(std::move(kod)), kaynak_(std::move(kaynak)), kaynakId_(std::move(kaynakId)) {
  setObjectName(QStringLiteral("muhasebeFaturaPenceresi"));
  // The fields of both buyer kinds are made up front and hidden; kur puts the ones it needs into
  // the layout. Since the same widgets are used again, switching the kind does not lose what was
  // typed.
  for (const char *k : alanAnahtarlari) {
    auto *a = kalici(new QLineEdit(this));
    a->setObjectName(QString::fromLatin1(k));
    a->hide();
    alanlar_.insert(QString::fromLatin1(k), a);
  }
  alanlar_[QStringLiteral("eposta")]->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  // Drawn before the connection is known: bagli_ is still unset, so the button that saves is
  // disabled until baglantiOku finishes.
  hemenCiz();
  bilesenler::arkada(baglantiOku(), this);
}

// Sends the fields of the chosen kind alone. Text typed for the other kind stays in its hidden
// field but is left out, so a tax office entered under "kurumsal" is not sent for "bireysel".
Json FaturaPenceresi::alici() const {
  Json m = Json::object();
  m["tur"] = json::ss(aliciTuru_);
  const bool kurumsal = aliciTuru_ == QLatin1String("kurumsal");
  const QList<const char *> anahtarlar =
      kurumsal ? QList<const char *>{"vkn", "unvan", "vergiDairesi", "adres", "eposta"}
               : QList<const char *>{"tckn", "ad", "adres", "eposta"};
  // Each key here must also stand in alanAnahtarlari; a key without a field would give a null
  // pointer.
  for (const char *k : anahtarlar) m[k] = json::ss(alanlar_.value(QString::fromLatin1(k))->text());
  return m;
}

void FaturaPenceresi::aliciTuruSec(const QString &tur) {
  aliciTuru_ = tur;
  ciz();
}

QCoro::Task<> FaturaPenceresi::baglantiOku() {
  QPointer<FaturaPenceresi> ben(this);
  bool bagli = false;
  try {
    const Json c = co_await e_belge::ayar(kod_);
    bagli = c.is_object() && json::dogruMu(c, "bagli");
  } catch (...) {
    bagli = false;  // a failed check counts as not connected
  }
  // The answer is held in a local until here, because the members may be written only while the
  // window exists.
  if (!ben) co_return;
  bagli_ = bagli;
  ciz();
}

QCoro::Task<> FaturaPenceresi::kes() {
  // One run at a time: a second start during a running one would create a second draft.
  if (mesgul_) co_return;
  QPointer<FaturaPenceresi> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  a["kaynak"] = json::ss(kaynak_);
  a["kaynak_id"] = json::ss(kaynakId_);
  a["alici"] = alici();
  // The receipt kind is asked for only with a table bill as the source; null otherwise, even if
  // the flag were set.
  a["tur"] = eAdisyon_ && kaynak_ == QLatin1String("masa_hesabi") ? Json("e_adisyon") : Json(nullptr);
  const QString kod = kod_;
  Json belge;
  std::exception_ptr hata;
  try {
    belge = co_await e_belge::taslakOlustur(std::move(a));
  } catch (...) {
    // The exception is carried out of the handler, so that one check of the window stands before
    // both the failure path and the success path.
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    mesgul_ = false;
    hata_ = stok_ortak::stokHata(hata);
    ciz();
    co_return;
  }
  // An answer that is no object counts as an empty one: the sending is skipped and the result text
  // is made from the empty object.
  if (!belge.is_object()) belge = Json::object();
  // Decided by the server's answer to the draft and not by bagli_, which was read when the window
  // opened.
  if (json::dogruMu(belge, "bagli")) {
    // Sent at once; a failed sending leaves the state the server gave the draft.
    Json g = Json::object();
    g["firma"] = json::ss(kod);
    g["id"] = json::uye(belge, "id");
    QList<QPair<QString, QString>> sorgu{{QStringLiteral("gonder"), QStringLiteral("1")}};
    try {
      const Json c = co_await Agac::fonksiyon(QStringLiteral("e-belge"), std::move(g), std::move(sorgu));
      const Json &b = json::uye(c, "belge");
      // The members of the answer replace those of the draft and the rest of the draft stays, so
      // the result text sees the newest state.
      if (b.is_object())
        for (auto it = b.begin(); it != b.end(); ++it) belge[it.key()] = it.value();
    } catch (...) {
      // the document can be sent later from the e-documents list
    }
    if (!ben) co_return;
  }
  mesgul_ = false;
  // From here on kur shows the result in place of the form, as long as this text is not empty.
  sonuc_ = kasa_fatura::detail::sonucMetni(belge);
  ciz();
}

// Builds the whole view anew from the members, so nothing may be kept only in a widget made here.
// The input fields are the exception: they are taken from alanlar_.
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

  // The early return leaves the form out, so the same record cannot be submitted again from this
  // window.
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
  // bagli_ has three states: unset while it is being read (no warning, button disabled), false
  // (this warning, and the button saves a draft), true (the button issues the invoice).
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
    // The value is copied into the handler, because the loop variable refers to a list that is
    // gone once the loop ends.
    connect(b, &QPushButton::clicked, this, [this, v = deger] { aliciTuruSec(v); });
    secim->addWidget(b, 1);
  }
  l->addLayout(secim);
  auto ekle = [this, l](const char *anahtar, const QString &etiket) {
    QLineEdit *a = alanlar_.value(QString::fromLatin1(anahtar));
    stok_ortak::girdi(a, {}, etiket);
    l->addWidget(a);
  };
  if (aliciTuru_ == QLatin1String("kurumsal")) {
    ekle("vkn", QStringLiteral("Vergi no (VKN) ya da şahıs şirketinde TCKN"));
    ekle("unvan", QStringLiteral("Unvan"));
    ekle("vergiDairesi", QStringLiteral("Vergi dairesi"));
  } else {
    ekle("ad", QStringLiteral("Ad soyad (isteğe bağlı)"));
    ekle("tckn", QStringLiteral("TC kimlik no (isteğe bağlı)"));
  }
  ekle("adres", QStringLiteral("Adres (isteğe bağlı)"));
  ekle("eposta", QStringLiteral("E-posta (fatura gönderilir; isteğe bağlı)"));
  if (kaynak_ == QLatin1String("masa_hesabi")) {
    auto *k = new QCheckBox(QStringLiteral("e-Adisyon olarak kes"));
    k->setObjectName(QStringLiteral("eAdisyon"));
    k->setChecked(eAdisyon_);
    // Stored without a redraw, since nothing else in the view depends on it; the next drawing
    // reads it back into the box.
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

// Finishes when the dialog has closed. Both "✕" and "Tamam" emit kapatIstendi, which accepts the
// dialog. The window is made without a parent, and the scroll area takes it over in setWidget.
QCoro::Task<> faturaKes(QWidget *baglam, QString kaynak, QString kaynakId, QString kod) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("muhasebeFaturaDiyalogu"));
  d->setWindowTitle(QStringLiteral("Fatura kes"));
  d->setMaximumWidth(448);
  auto *l = new QVBoxLayout(d);
  l->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  auto *p = new muhasebe::FaturaPenceresi(std::move(kod), std::move(kaynak), std::move(kaynakId));
  p->setContentsMargins(20, 20, 20, 20);
  kaydir->setWidget(p);
  l->addWidget(kaydir);
  QObject::connect(p, &muhasebe::FaturaPenceresi::kapatIstendi, d, &QDialog::accept);
  d->resize(448, 560);
  co_await bilesenler::disaTiklayincaKapananBekle(d);
}

}  // namespace stok_muhasebe_ek
