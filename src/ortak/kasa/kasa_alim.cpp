/*
 * Draws the purchase dialog and sends what is typed into it. alimFormuAc puts an AlimFormu into a
 * scrolling dialog and waits for it to close; the form reads the business profile and then swaps
 * its content between the courier purchase, the firm purchase and two widgets from kasa_iade. The
 * kur methods rebuild the view from the members, while fields registered with kalici carry their
 * text from one drawing to the next. Both kaydet coroutines set mesgul_, redraw, wait for their
 * calls and store an outcome that the next drawing shows.
 */
#include "ortak/kasa/kasa_alim.h"

#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_iade.h"
#include "ortak/kasa/kasa_iade_kasada.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/isletme_profili.h"
#include "veri/paketler_islem.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace kasa_alim {
namespace detail {

namespace {
QLabel *alimHata(const QString &metin) {
  auto *h = new QLabel(metin);
  h->setObjectName(QStringLiteral("hata"));
  h->setWordWrap(true);
  ogeler::rol(h, ogeler::Rol::hata);
  return h;
}
KasaTusu *anaTus(const QString &etiket, std::function<void()> eylem) {
  auto *t = new KasaTusu(etiket, std::move(eylem), tema::renk(tema::Rol::marka),
                         tema::renk(tema::Rol::markaUstu), 56, 18);
  t->setObjectName(QStringLiteral("anaTus"));
  return t;
}
// A row of equal keys; the selected one in `renk` (dark grey when none).
QWidget *secimSatiri(const QList<AlimTuru> &ciftler, const QString &secili, std::function<void(QString)> sec,
                     std::optional<QColor> renk = std::nullopt, int boyut = 16,
                     const QString &onEk = QStringLiteral("secim_")) {
  auto *w = new QWidget;
  auto *l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(8);
  for (const AlimTuru &c : ciftler) {
    const bool s = c.anahtar == secili;
    const QString k = c.anahtar;
    auto *t = new KasaTusu(
        c.etiket, [sec, k] { sec(k); },
        s ? renk.value_or(tema::renk(tema::Rol::metin)) : tema::renk(tema::Rol::zemin),
        s ? tema::renk(tema::Rol::markaUstu) : tema::renk(tema::Rol::metin), 48, boyut);
    // With onEk "getiren_" the keys are named getiren_biz and getiren_firma; with the default they
    // are named like secim_iade.
    t->setObjectName(onEk + c.anahtar);
    t->setProperty("secili", s);
    l->addWidget(t);
  }
  return w;
}
// The goods text goes in twice, as aciklama and as urunler. A purchase has no receipt number or
// payment type yet, so those stay empty and the total is 0.
Json alimPaketi(const QString &ad, const QString &tel, const QString &adres, const QString &icerik,
                const QString &platform) {
  Json m = Json::object();
  m["adisyonNo"] = "";
  m["musteriAdi"] = json::ss(ad);
  m["telefon"] = json::ss(tel);
  m["adres"] = json::ss(adres);
  m["aciklama"] = json::ss(icerik);
  m["urunler"] = json::ss(icerik);
  m["genelToplam"] = 0;
  m["platform"] = json::ss(platform);
  m["odemeTuru"] = "";
  return m;
}
}  // namespace

// ---------------------------------------------------------------- courier purchase

KuryeAlimi::KuryeAlimi(QString firmaKodu, QList<AlimTuru> turler, std::optional<QString> sabitTur,
                       std::optional<QString> isletmeTuru, QWidget *ust)
    : YenidenCizilen(ust),
      firmaKodu_(std::move(firmaKodu)),
      turler_(std::move(turler)),
      sabitTur_(std::move(sabitTur)),
      isletmeTuru_(std::move(isletmeTuru)) {
  setObjectName(QStringLiteral("kuryeAlimi"));
  // Made without a parent and not registered with kalici: AdKutusu puts it into its own layout, so
  // it moves along with that box.
  ad_ = new QLineEdit;
  ad_->setObjectName(QStringLiteral("ad"));
  telefon_ = kalici(new QLineEdit(this));
  telefon_->setObjectName(QStringLiteral("telefon"));
  dek(telefon_, QStringLiteral("Telefon"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  adres_ = kalici(new QLineEdit(this));
  adres_->setObjectName(QStringLiteral("adres"));
  dek(adres_, QStringLiteral("Alınacak adres"));
  urun_ = kalici(new QLineEdit(this));
  urun_->setObjectName(QStringLiteral("urun"));
  for (QWidget *w :
       {static_cast<QWidget *>(telefon_), static_cast<QWidget *>(adres_), static_cast<QWidget *>(urun_)})
    w->hide();
  adKutusu_ = kalici(new AdKutusu(
      firmaKodu_, QStringLiteral("Müşteri adı"), ad_,
      [this](const kasa_kayitlari::AlimOnerisi &m) {
        // A suggestion without a name or address leaves the typed one in place, while the phone is
        // overwritten in any case.
        if (m.ad) ad_->setText(*m.ad);
        telefon_->setText(m.telefon);
        if (m.adres) adres_->setText(*m.adres);
        ciz();
      },
      {}, false, this));
  adKutusu_->hide();
  // A letter changes only the main key's label and whether it can be pressed.
  connect(adres_, &QLineEdit::textChanged, this, [this] { tusuAyarla(); });
  connect(urun_, &QLineEdit::textChanged, this, [this] { tusuAyarla(); });
  // Has to come last, as kur uses the fields and the name box made above.
  hemenCiz();
}

QCoro::Task<> KuryeAlimi::kaydet() {
  // The form may be destroyed during the wait. ben is then null, and the coroutine must end
  // without touching a member.
  QPointer<KuryeAlimi> ben(this);
  hata_.clear();
  mesgul_ = true;
  ciz();
  // The kind becomes part of the package's platform text: "kargo" gives "Alım · Kargo". The fields
  // are read here, before the wait, so later typing does not change what is sent.
  const QString tur = seciliTur(sabitTur_, secilen_, turler_);
  const Json alanlar = alimPaketi(ad_->text().trimmed(), telefon_->text().trimmed(), adres_->text().trimmed(),
                                  urun_->text().trimmed(), QStringLiteral("Alım · ") + turEtiketi(tur));
  // Kept aside so that success and failure both pass the same ben check before any member is
  // written.
  std::exception_ptr hata;
  try {
    co_await Paketler::ekle(firmaKodu_, alanlar, true);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata)
    hata_ = paketler::hataMetni(hata);
  else
    tamam_ = true;
  // After a failure the form comes back with its texts and a working key, so the user can try
  // again.
  mesgul_ = false;
  ciz();
}

// Once tamam_ is set the form is not drawn any more, only the done box; the kept fields then stay
// hidden under this widget.
void KuryeAlimi::kur(QVBoxLayout *l) {
  if (tamam_) {
    l->addWidget(tamamKutusu(QStringLiteral("Alım paketi Havuz'a düştü; kurye adresten alıp getirecek.")));
    return;
  }
  const QString secili = seciliTur(sabitTur_, secilen_, turler_);
  // The choice appears only when there is something to choose: no fixed kind and at least two
  // offered kinds.
  if (!sabitTur_ && turler_.size() > 1) {
    l->addWidget(secimSatiri(
        turler_, secili,
        [this](QString k) {
          secilen_ = k;
          ciz();
        },
        tema::renk(tema::Rol::marka)));
    l->addSpacing(10);
  }
  // Set anew in each drawing because it depends on the kind. Without a business type, "depozito"
  // gives "Alınacak (ör. 3 boş damacana)" and "kargo" gives "Alınacak ürün (ör. 1 koli, 2 zarf)".
  dek(urun_, QStringLiteral("Alınacak") +
                 (secili == QLatin1String("depozito") ? QString() : QStringLiteral(" ürün")) +
                 QStringLiteral(" (ör. ") + ornek(isletmeTuru_, secili) + QStringLiteral(")"));
  l->addWidget(urun_);
  auto *sat = new QHBoxLayout;
  sat->setSpacing(8);
  sat->addWidget(adKutusu_, 1, Qt::AlignTop);
  sat->addWidget(telefon_, 1, Qt::AlignTop);
  l->addLayout(sat);
  l->addWidget(adres_);
  if (!hata_.isEmpty()) l->addWidget(alimHata(hata_));
  // The key is made blank, and tusuAyarla fills in label and action. tus_ is a QPointer because
  // the previous key goes away with the previous content.
  tus_ = anaTus(QString(), {});
  l->addWidget(tus_);
  tusuAyarla();
}

// The label doubles as the validity check: kuryeTusEtiketi names what is missing, and its last
// answer means that the form is complete. The text compared here must therefore stay equal to the
// one returned there, or the key would never get its action.
void KuryeAlimi::tusuAyarla() {
  if (!tus_) return;
  const QString etiket = kuryeTusEtiketi(adres_->text(), urun_->text());
  const bool hazir = !mesgul_ && etiket == QStringLiteral("Kurye göndersin");
  tus_->setText(etiket);
  tus_->eylemAyarla(hazir ? std::function<void()>([this] {
    // Checked again at the press, because ciz only queues the redraw: until it runs, the old key
    // with its action is still on screen, and a second press would send the package twice.
    if (!mesgul_) kaydet();
  })
                          : std::function<void()>());
}

// ---------------------------------------------------------------- firm purchase

FirmadanAlim::FirmadanAlim(QString firmaKodu, QWidget *ust)
    : YenidenCizilen(ust), firmaKodu_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("firmadanAlim"));
  ad_ = new QLineEdit;
  ad_->setObjectName(QStringLiteral("ad"));
  telefon_ = kalici(new QLineEdit(this));
  telefon_->setObjectName(QStringLiteral("telefon"));
  dek(telefon_, QStringLiteral("Telefon"));
  adres_ = kalici(new QLineEdit(this));
  adres_->setObjectName(QStringLiteral("adres"));
  dek(adres_, QStringLiteral("Firmanın adresi"));
  liste_ = kalici(new QTextEdit(this));
  liste_->setObjectName(QStringLiteral("liste"));
  liste_->setAcceptRichText(false);
  dek(liste_, QStringLiteral("Alınacaklar (ör. 10 koli su, 5 kg kıyma)"));
  // Room for three lines of text plus 28 pixels: with a line spacing of 20 the field is 88 high.
  liste_->setFixedHeight(3 * liste_->fontMetrics().lineSpacing() + 28);
  for (QWidget *w :
       {static_cast<QWidget *>(telefon_), static_cast<QWidget *>(adres_), static_cast<QWidget *>(liste_)})
    w->hide();
  adKutusu_ = kalici(new AdKutusu(
      firmaKodu_, QStringLiteral("Firma adı"), ad_,
      [this](const kasa_kayitlari::AlimOnerisi &m) {
        // The whole record is remembered, not just its texts, since kaydet sends its id to link
        // the purchase to that firm.
        firma_ = m;
        if (m.ad) ad_->setText(*m.ad);
        if (!m.telefon.isEmpty()) telefon_->setText(m.telefon);
        if (m.adres) adres_->setText(*m.adres);
        ciz();
      },
      [this](const QString &metin) {
        // Typing a name other than the picked one drops the link, so the order does not go out
        // under the wrong firm. The name also counts for the key's label here, hence the call
        // after it.
        if (firma_ && metin != firma_->adHali) firma_.reset();
        tusuAyarla();
      },
      true, this));
  adKutusu_->hide();
  // A letter changes only the main key's label and whether it can be pressed.
  connect(adres_, &QLineEdit::textChanged, this, [this] { tusuAyarla(); });
  connect(liste_, &QTextEdit::textChanged, this, [this] { tusuAyarla(); });
  hemenCiz();
}

// Works in two steps: the order to the firm, then, when getiren_ is "biz", the pool package for
// our own courier. A failure in either step keeps the form open with its message.
QCoro::Task<> FirmadanAlim::kaydet() {
  QPointer<FirmadanAlim> ben(this);
  hata_.clear();
  mesgul_ = true;
  ciz();
  // Copied before the first wait. If the form closes after the order was recorded, the package is
  // still written, so the second step may use nothing but these locals.
  const QString ad = ad_->text().trimmed(), tel = telefon_->text().trimmed(),
                adres = adres_->text().trimmed(), liste = liste_->toPlainText().trimmed();
  const QString getiren = getiren_;
  const QString firmaKodu = firmaKodu_;
  kasa_kayitlari::FirmadanAlimSonucu cevap;
  if (kayitliCevap_) {
    cevap = *kayitliCevap_;
  } else {
    // The id goes along only while the name field reads exactly as it was picked; otherwise null
    // is sent and the firm is known by its typed name.
    const Json cari = firma_ && firma_->adHali == ad_->text() ? firma_->id : Json(nullptr);
    std::exception_ptr hata;
    try {
      cevap = co_await kasa_kayitlari::firmadanAlim(firmaKodu, cari, ad_->text(), telefon_->text(),
                                                    adres_->text(), liste_->toPlainText(), getiren);
    } catch (...) {
      hata = std::current_exception();
    }
    if (hata) {
      // With the form gone there is nowhere to show the error, and without a recorded order no
      // package may follow.
      if (!ben) co_return;
      mesgul_ = false;
      hata_ = alimKodunuAt(paketler::hataMetni(hata));
      ciz();
      co_return;
    }
    // Must be stored before the package step, so that a failure there finds it at the next press
    // and the first step is skipped.
    if (ben) kayitliCevap_ = cevap;
  }
  const bool biz = getiren == QLatin1String("biz");
  if (biz) {
    std::exception_ptr hata;
    try {
      co_await Paketler::ekle(firmaKodu, alimPaketi(ad, tel, adres, liste, QStringLiteral("Alım · Firmadan")),
                              true);
    } catch (...) {
      hata = std::current_exception();
    }
    if (hata) {
      if (!ben) co_return;
      mesgul_ = false;
      hata_ = QStringLiteral("Alım paketi kaydedilemedi: ") + paketler::hataMetni(hata);
      ciz();
      co_return;
    }
  }
  if (!ben) co_return;
  mesgul_ = false;
  Sonuc s;
  // The message is put together from both steps. With "biz" and an answer that has only bildirildi
  // set, it reads "Alım paketi Havuz'a düştü; kuryeye atayın. Firmaya bildirildi." gonderildi is
  // looked at first and wins when both are set.
  if (biz) s.mesaj = QStringLiteral("Alım paketi Havuz'a düştü; kuryeye atayın. ");
  if (cevap.gonderildi)
    s.mesaj += biz ? QStringLiteral("Gel-Al siparişi firmanın Siparişler ekranına düştü.")
                   : QStringLiteral("Sipariş firmanın Siparişler ekranına düştü; kendi kuryesi getirecek.");
  else if (cevap.bildirildi)
    s.mesaj += QStringLiteral("Firmaya bildirildi.");
  else
    s.mesaj += QStringLiteral("Firma sistemde değil; listeyi WhatsApp'tan gönderin.");
  s.telefon = cevap.telefon;
  s.whatsapp = cevap.whatsapp;
  // From here on kur draws the result instead of the form.
  sonuc_ = s;
  ciz();
}

void FirmadanAlim::kur(QVBoxLayout *l) {
  if (sonuc_) {
    QList<QWidget *> ek;
    // The key is offered only when the answer carries a text to send. Its address is built now and
    // copied into the action, so the press needs nothing from this form.
    if (sonuc_->whatsapp) {
      const QUrl adres =
          whatsappAdresi(whatsappNumarasi(sonuc_->telefon.value_or(QString())), *sonuc_->whatsapp);
      auto *wa = new KasaTusu(
          QStringLiteral("WhatsApp'tan gönder"), [adres] { QDesktopServices::openUrl(adres); },
          tema::renk(tema::Rol::basari), tema::renk(tema::Rol::markaUstu), 48, 16);
      wa->setObjectName(QStringLiteral("whatsapp"));
      ek << wa;
      auto *bosluk = new QWidget;
      bosluk->setFixedHeight(8);
      ek << bosluk;
    }
    l->addWidget(tamamKutusu(sonuc_->mesaj, ek));
    return;
  }
  l->addWidget(adKutusu_);
  auto *sat = new QHBoxLayout;
  sat->setSpacing(8);
  sat->addWidget(telefon_, 1);
  sat->addWidget(adres_, 1);
  l->addLayout(sat);
  l->addWidget(liste_);
  l->addWidget(secimSatiri(
      {{QStringLiteral("biz"), QStringLiteral("🛵 Bizim kurye getirsin")},
       {QStringLiteral("firma"), QStringLiteral("🏢 Firmanın kuryesi")}},
      getiren_,
      [this](QString k) {
        getiren_ = k;
        ciz();
      },
      tema::renk(tema::Rol::marka), 15, QStringLiteral("getiren_")));
  if (!hata_.isEmpty()) l->addWidget(alimHata(hata_));
  tus_ = anaTus(QString(), {});
  l->addWidget(tus_);
  tusuAyarla();
}

// Two labels count as complete, one for each value of getiren_. Both must stay equal to the last
// answers of firmaTusEtiketi, as in the courier form.
void FirmadanAlim::tusuAyarla() {
  if (!tus_) return;
  const QString etiket = firmaTusEtiketi(ad_->text(), liste_->toPlainText(), adres_->text(), getiren_);
  const bool hazir = !mesgul_ && (etiket == QStringLiteral("Siparişi ver, kurye alsın") ||
                                  etiket == QStringLiteral("Siparişi gönder"));
  tus_->setText(etiket);
  tus_->eylemAyarla(hazir ? std::function<void()>([this] {
    if (!mesgul_) kaydet();
  })
                          : std::function<void()>());
}

// ---------------------------------------------------------------- the form

AlimFormu::AlimFormu(QString firmaKodu, QString firmaAdi, QWidget *ust)
    : YenidenCizilen(ust), firmaKodu_(std::move(firmaKodu)), firmaAdi_(std::move(firmaAdi)) {
  setObjectName(QStringLiteral("alimFormu"));
  // Draws the loading state first. profilOku is then started without being awaited and redraws the
  // form once it has its answer.
  hemenCiz();
  profilOku();
}

QCoro::Task<> AlimFormu::profilOku() {
  QPointer<AlimFormu> ben(this);
  std::optional<IsletmeProfili> p;
  bool tamam = true;
  try {
    p = co_await isletme_profili::oku(firmaKodu_);
  } catch (...) {
    // A failed read opens the dialog without a profile.
    tamam = false;
  }
  if (!ben) co_return;
  if (tamam) {
    if (p)
      profil_ = p->ham;
    else
      profil_.reset();
  }
  // Set after a failed read as well, or the loading sign would stay for good.
  yuklendi_ = true;
  ciz();
}

// Without a profile, or with a missing or null "profil" entry, the business counts as no shelf
// shop. That is also the answer while the profile is still being read.
bool AlimFormu::raf() const {
  if (!profil_ || !profil_->contains("profil") || (*profil_)["profil"].is_null()) return false;
  return kasa_ortak::rafProfiliMi(deger::metinHali((*profil_)["profil"]));
}

// Builds the content for the chosen tab, but only when the choice has changed: an equal key keeps
// the present widget, and with it the typed texts.
void AlimFormu::icerikKur() {
  const bool r = raf();
  QString anahtar = tur_;
  // For this tab the shelf flag and the sub-tab decide the content too, so both join the key: a
  // shelf shop on its deposit tab gets "alimtruedepozito". The other tabs use their plain name.
  if (tur_ == QLatin1String("alim"))
    anahtar += (r ? QStringLiteral("true") : QStringLiteral("false")) + altTur_;
  if (icerik_ && anahtar == icerikAnahtari_) return;
  bilesenler::cikarSonraSil(icerik_);
  icerikAnahtari_ = anahtar;
  QWidget *w = nullptr;
  if (tur_ == QLatin1String("degisim")) {
    // The callback holds a guarded pointer and looks up the dialog when called, so it does nothing
    // if the form is already gone.
    QPointer<AlimFormu> ben(this);
    w = new kasa_iade::GecmistenIade(
        firmaKodu_,
        [ben] {
          if (ben)
            if (auto *d = qobject_cast<QDialog *>(ben->window())) d->accept();
        },
        this);
  } else if (tur_ == QLatin1String("firma")) {
    w = new FirmadanAlim(firmaKodu_, this);
  } else if (r && altTur_ == QLatin1String("iade")) {
    w = new kasa_iade::detail::KasadaIade(firmaKodu_, firmaAdi_, this);
  } else {
    // Reached by shops without shelves and by shelf shops on the deposit tab. The latter get
    // "depozito" as a fixed kind, so KuryeAlimi shows no row of kinds.
    std::optional<QString> profil;
    if (profil_ && profil_->contains("profil") && !(*profil_)["profil"].is_null())
      profil = deger::metinHali((*profil_)["profil"]);
    w = new KuryeAlimi(firmaKodu_, sunulanTurler(profil_.value_or(Json::object())),
                       r ? std::optional<QString>(QStringLiteral("depozito")) : std::nullopt, profil, this);
  }
  // Registered as kept, so that hemenCiz takes it out of the old drawing before that is deleted.
  icerik_ = kalici(w);
}

void AlimFormu::kur(QVBoxLayout *l) {
  // The history tab needs more width than the others. In the drawing made by the constructor the
  // form has no dialog around it yet, the cast gives null and the limit set in alimFormuAc holds.
  if (auto *d = qobject_cast<QDialog *>(window()))
    d->setMaximumWidth(tur_ == QLatin1String("degisim") ? 672 : 512);
  const bool r = raf();
  auto *bas = new QHBoxLayout;
  // Left blank until the profile is read, since a shelf shop has another title.
  auto *baslik = new QLabel(
      !yuklendi_ ? QString() : (r ? QStringLiteral("İade / depozito") : QStringLiteral("Müşteriden alım")));
  baslik->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:700;"));
  bas->addWidget(baslik, 1);
  auto *kapa = new QToolButton;
  kapa->setObjectName(QStringLiteral("kapat"));
  kapa->setText(QStringLiteral("✕"));
  kapa->setFixedSize(40, 40);
  connect(kapa, &QToolButton::clicked, this, [this] {
    if (auto *d = qobject_cast<QDialog *>(window())) d->reject();
  });
  bas->addWidget(kapa);
  l->addLayout(bas);
  l->addSpacing(12);
  l->addWidget(secimSatiri(
      {{QStringLiteral("alim"), r ? QStringLiteral("İade / depozito") : QStringLiteral("Müşteriden")},
       {QStringLiteral("firma"), QStringLiteral("Firmadan")},
       {QStringLiteral("degisim"), QStringLiteral("Değişiklik / İptal")}},
      tur_, [this](QString k) {
        tur_ = k;
        ciz();
      }));
  if (tur_ == QLatin1String("alim") && r) {
    l->addSpacing(12);
    l->addWidget(secimSatiri(
        {{QStringLiteral("iade"), QStringLiteral("İade")},
         {QStringLiteral("depozito"), QStringLiteral("Depozito")}},
        altTur_,
        [this](QString k) {
          altTur_ = k;
          ciz();
        },
        tema::renk(tema::Rol::marka)));
  }
  l->addSpacing(12);
  // The profile decides which content is right, so none is built before it is there. The tabs
  // already work: a choice made now is kept in tur_ and used once the profile has come.
  if (!yuklendi_) {
    auto *y = new OkumaDurumu;
    y->hizalamaAyarla(Qt::AlignCenter);
    l->addWidget(y);
    return;
  }
  icerikKur();
  l->addWidget(icerik_);
  l->addStretch();
}

}  // namespace detail

QCoro::Task<> alimFormuAc(QWidget *baglam, QString firmaKodu, QString firmaAdi) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("alimDiyalogu"));
  d->setMaximumWidth(512);
  auto *l = new QVBoxLayout(d);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  // Made without a parent because setWidget below hands it to the scroll area, which deletes it
  // along with the dialog.
  auto *f = new detail::AlimFormu(std::move(firmaKodu), std::move(firmaAdi));
  f->setContentsMargins(16, 16, 16, 16);
  kaydir->setWidget(f);
  l->addWidget(kaydir);
  // as tall as the form (the kit sizes the dialog to it and grows it when a
  // firm's lines come in)
  d->setMinimumWidth(500);
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace kasa_alim
