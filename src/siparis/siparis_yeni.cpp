/*
 * Takes a new order by hand: the customer's details, the payment and the order as free text. The
 * form can be used at once, while baslat() fetches the payment methods and the business profile
 * behind it. gonder() saves the order, has it worked out by yzCoz and reports to bitti_. The state
 * sits in mesgul_, hata_ and profil_, and guncelle() brings it to the screen, so it must be called
 * after any of them changes.
 */
#include "siparis/siparis_yeni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace siparisler::detail {

YeniSiparis::YeniSiparis(QString firmaKod, QString kaynak, std::function<void(std::optional<QString>)> bitti,
                         QWidget *ust)
    : QWidget(ust), kod_(std::move(firmaKod)), kaynak_(std::move(kaynak)), bitti_(std::move(bitti)) {
  setObjectName(QStringLiteral("YeniSiparis"));
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("#YeniSiparis{border-radius:10px;}"));
  auto *y = new QVBoxLayout(this);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  kaynakKutusu_ = new QComboBox(this);
  kaynakKutusu_->setObjectName(QStringLiteral("kaynak"));
  kaynakKutusu_->addItem(QStringLiteral("WhatsApp"), QStringLiteral("whatsapp"));
  kaynakKutusu_->addItem(QStringLiteral("Telefon"), QStringLiteral("telefon"));
  kaynakKutusu_->setCurrentIndex(kaynak_ == QLatin1String("telefon") ? 1 : 0);
  // `activated` fires for the user's choice only, so setting the index in code does not write to
  // kaynak_.
  connect(kaynakKutusu_, &QComboBox::activated, this, [this](int i) {
    const QString v = kaynakKutusu_->itemData(i).toString();
    kaynak_ = v.isEmpty() ? QStringLiteral("whatsapp") : v;
  });
  satir->addWidget(kaynakKutusu_);
  ad_ = new QLineEdit(this);
  ad_->setObjectName(QStringLiteral("ad"));
  ad_->setPlaceholderText(QStringLiteral("Müşteri adı"));
  ad_->setFixedWidth(180);
  satir->addWidget(ad_);
  telefon_ = new QLineEdit(this);
  telefon_->setObjectName(QStringLiteral("telefon"));
  telefon_->setPlaceholderText(QStringLiteral("Telefon"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  telefon_->setFixedWidth(160);
  satir->addWidget(telefon_);
  odemeKutusu_ = new QComboBox(this);
  odemeKutusu_->setObjectName(QStringLiteral("odeme"));
  connect(odemeKutusu_, &QComboBox::activated, this, [this](int i) {
    const QString v = odemeKutusu_->itemText(i);
    odeme_ = v.isEmpty() ? QStringLiteral("Nakit") : v;
  });
  satir->addWidget(odemeKutusu_);
  gelal_ = new QCheckBox(QStringLiteral("🥡 Gel-Al"), this);
  gelal_->setObjectName(QStringLiteral("gelal"));
  connect(gelal_, &QCheckBox::toggled, this, [this] { guncelle(); });
  satir->addWidget(gelal_);
  satir->addStretch();
  y->addLayout(satir);
  adres_ = new QLineEdit(this);
  adres_->setObjectName(QStringLiteral("adres"));
  adres_->setPlaceholderText(QStringLiteral("Teslimat adresi"));
  y->addWidget(adres_);
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("not"));
  not_->setPlaceholderText(QStringLiteral("Not (ör. zil bozuk)"));
  y->addWidget(not_);
  metin_ = new QPlainTextEdit(this);
  metin_->setObjectName(QStringLiteral("metin"));
  metin_->setMaximumHeight(76);
  // Text over 2000 characters is cut, which also limits a pasted message. The blocker keeps
  // setPlainText from entering this handler again; guncelle() is called by hand below, so the
  // button follows the cut text as well.
  connect(metin_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = metin_->toPlainText();
    if (t.size() > 2000) {
      const QSignalBlocker engel(metin_);
      metin_->setPlainText(t.left(2000));
      metin_->moveCursor(QTextCursor::End);
    }
    guncelle();
  });
  y->addWidget(metin_);
  auto *alt = new QHBoxLayout;
  hazirla_ = new QPushButton(this);
  hazirla_->setObjectName(QStringLiteral("hazirla"));
  ogeler::rol(hazirla_, ogeler::Rol::birincil,
              QStringLiteral("QPushButton{border-radius:6px;padding:6px 14px;}"));
  connect(hazirla_, &QPushButton::clicked, this, [this] { (void)gonder(); });
  alt->addWidget(hazirla_);
  auto *not2 = new QLabel(
      QStringLiteral("Yapay zekâya yalnız sipariş yazısı ve ürün listeniz gider; müşteri bilgisi gitmez."),
      this);
  not2->setWordWrap(true);
  ogeler::rol(not2, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  alt->addWidget(not2, 1);
  y->addLayout(alt);
  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata);
  y->addWidget(hataEtiketi_);
  // Both run before baslat(), so the form has its texts and button state while the reads are still
  // under way.
  odemeleriCiz();
  guncelle();
  (void)baslat();
}

// Fills the box again when the list changes. The choice is found by its text, because its position
// may differ in the new list, and the blocker keeps the refill from sending signals.
void YeniSiparis::odemeleriCiz() {
  const QSignalBlocker engel(odemeKutusu_);
  odemeKutusu_->clear();
  odemeKutusu_->addItems(odemeler_);
  const int i = odemeler_.indexOf(odeme_);
  odemeKutusu_->setCurrentIndex(i < 0 ? 0 : i);
}

void YeniSiparis::guncelle() {
  // A pick-up order needs no delivery address. The field is only hidden, so its text is back when
  // the box is unticked.
  adres_->setVisible(!gelal_->isChecked());
  metin_->setPlaceholderText(
      QStringLiteral("Sipariş: yalnız ürünler (ör. ") + siparis_girisi::siparisOrnegi(profil_) +
      QStringLiteral("). Mesajı yapıştırabilirsiniz; adres ve isim satırları yapay zekâya gitmez."));
  hazirla_->setText(mesgul_ ? QStringLiteral("Yapay zekâ hazırlıyor…") : QStringLiteral("Siparişi hazırla"));
  // Spaces around the text do not count: " a " has one character and keeps the button off, "2 a"
  // has three and turns it on.
  hazirla_->setEnabled(!mesgul_ && metin_->toPlainText().trimmed().size() >= 2);
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

QCoro::Task<> YeniSiparis::baslat() {
  QPointer<YeniSiparis> ben(this);
  const QString kod = kod_;
  QStringList ilkler;
  ilkler << QStringLiteral("Nakit") << QStringLiteral("Kapıda kart");
  const QStringList odemeler = co_await siparis_girisi::odemeSekilleri(kod, ilkler);
  // The form may be closed during either read, so this check follows both of them before a member
  // is touched.
  if (!ben) co_return;
  odemeler_ = odemeler;
  // Drawn before the second read, so the payment methods do not wait for the profile.
  odemeleriCiz();
  const auto profil = co_await siparis_girisi::isProfili(kod);
  if (!ben) co_return;
  profil_ = profil;
  // The example in the order field's placeholder depends on the profile.
  guncelle();
}

QCoro::Task<> YeniSiparis::gonder() {
  // Set before the first wait and tested here, mesgul_ keeps a second click from adding the order
  // twice while the first is on its way.
  if (mesgul_) co_return;
  mesgul_ = true;
  hata_.clear();
  guncelle();
  QPointer<YeniSiparis> ben(this);
  const QString kod = kod_;
  // The fields are copied before the first wait, so what is typed afterwards does not change the
  // order being sent.
  siparis_arka::SerbestSiparis yeni;
  yeni.kaynak = kaynak_;
  yeni.ad = ad_->text();
  yeni.telefon = telefon_->text();
  yeni.adres = adres_->text();
  yeni.not_ = not_->text();
  yeni.gelal = gelal_->isChecked();
  yeni.metin = metin_->toPlainText();
  yeni.odeme = odeme_;
  std::optional<QString> mesaj;
  bool tamam = false;
  QString hata;
  try {
    const Json id = co_await siparis_arka::serbestSiparisEkle(kod, std::move(yeni));
    mesaj = co_await yzCoz(kod, id);
    // Reached only when both the saving and yzCoz have succeeded; a failure of either leaves it
    // false, and bitti_ is not called.
    tamam = true;
  } catch (...) {
    // Kept in a local first, because the form may be gone by now and hata_ with it.
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // Released before guncelle(), so after a failure the button comes back beside the error, with
  // the fields as they were.
  mesgul_ = false;
  hata_ = hata;
  guncelle();
  if (tamam && bitti_) {
    // The callback may delete this form, and bitti_ with it. Calling a copy keeps the function
    // alive until it returns, and nothing of the form is used after it.
    auto f = bitti_;
    f(mesaj);
  }
}

}  // namespace siparisler::detail
