/*
 * Shows which documents a business must hand in, which of them are uploaded, and a button for
 * each. The helper functions read both sets from the business record and accept several shapes of
 * it; BelgelerKarti::ayarla() compares them by raw name and draws the result. The constructor
 * makes only the fixed frame, so the card has no title text or rows until ayarla() runs, and every
 * change of the record or of the busy state needs another call. The card uploads nothing itself: a
 * press is passed on as the signal yukle().
 */
#include "isletme_ayar/belgeler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_isletme.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "zemvar/deger.h"

namespace belgeler {

// The four standard names apply when the record is no object or has no list under "belgeAdlari".
// An empty list counts as given and leaves nothing required. Otherwise each entry yields exactly
// one name, in the record's order.
QStringList gerekenler(const Json &firma) {
  const auto it = firma.is_object() ? firma.find("belgeAdlari") : firma.end();
  if (!firma.is_object() || it == firma.end() || !it->is_array())
    return {QStringLiteral("vergiLevhasi"), QStringLiteral("faaliyetBelgesi"),
            QStringLiteral("imzaSirkuleri"), QStringLiteral("yetkiliKimlik")};
  QStringList l;
  for (const Json &a : *it) {
    // A name that is no text at all (a map, a list) has no text form to show.
    if (a.is_string())
      l << json::metin(a);
    else if (auto y = deger::yaziDegeri(a))
      l << *y;
    else
      l << QString::fromStdString(a.dump());
  }
  return l;
}

// Takes either a list of names or a map whose keys are the names; the map's values are not looked
// at. Repeats count once, so ["a", "a"] gives one name, and list entries without a text form are
// skipped. Any other shape gives an empty set.
QSet<QString> yuklenenler(const Json &firma) {
  QSet<QString> s;
  if (!firma.is_object()) return s;
  const auto it = firma.find("belgeler");
  if (it == firma.end()) return s;
  if (it->is_array()) {
    for (const Json &a : *it)
      if (auto y = deger::yaziDegeri(a)) s.insert(*y);
  } else if (it->is_object()) {
    for (auto k = it->begin(); k != it->end(); ++k) s.insert(QString::fromStdString(k.key()));
  }
  return s;
}

// Only the label is translated; a name not known here is shown as it stands. Comparisons and the
// signal keep using the raw name.
QString gorunenAd(const QString &ad) {
  if (ad == QLatin1String("vergiLevhasi")) return QStringLiteral("Vergi levhası");
  if (ad == QLatin1String("faaliyetBelgesi")) return QStringLiteral("Faaliyet belgesi / ticaret sicil");
  if (ad == QLatin1String("imzaSirkuleri")) return QStringLiteral("İmza sirküleri");
  if (ad == QLatin1String("yetkiliKimlik"))
    return QStringLiteral("Yetkili kimlik (yeni çipli kimlik kartının ön yüzü)");
  return ad;
}

}  // namespace belgeler

BelgelerKarti::BelgelerKarti(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("belgelerKarti"));
  dikey_ = new QVBoxLayout(this);
  dikey_->setContentsMargins(0, 0, 0, 0);
  dikey_->setSpacing(10);
  baslik_ = new QLabel(this);
  baslik_->setObjectName(QStringLiteral("belgelerBasligi"));
  baslik_->setTextFormat(Qt::RichText);
  dikey_->addWidget(baslik_);
  liste_ = new QFrame(this);
  liste_->setObjectName(QStringLiteral("belgeListesi"));
  ogeler::rol(liste_, ogeler::Rol::inceCerceve, QStringLiteral("#belgeListesi{border-radius:8px;}"));
  satirlar_ = new QVBoxLayout(liste_);
  satirlar_->setContentsMargins(0, 0, 0, 0);
  satirlar_->setSpacing(0);
  dikey_->addWidget(liste_);
  eksikNotu_ =
      new QLabel(QStringLiteral("Eksik belgeleri yükleyin: onay ve ödemeler için gerekebilir. Belgeleri "
                                "yalnızca siz ve sistem yöneticisi görür."),
                 this);
  eksikNotu_->setObjectName(QStringLiteral("eksikNotu"));
  eksikNotu_->setWordWrap(true);
  eksikNotu_->setTextFormat(Qt::PlainText);
  ogeler::rol(eksikNotu_, ogeler::Rol::uyari);
  dikey_->addWidget(eksikNotu_);
}

void BelgelerKarti::ayarla(const Json &firma, bool mesgul) {
  const QStringList gereken = belgeler::gerekenler(firma);
  const QSet<QString> yuklenen = belgeler::yuklenenler(firma);
  const int sayi = int(yuklenen.size());
  // With one name uploaded and four required the title ends in "(1/4 yüklendi)". The property
  // below carries the same title without markup.
  baslik_->setText(QStringLiteral("<b>Belgeler </b>") +
                   ogeler::parca(QStringLiteral("(%1/%2 yüklendi)").arg(sayi).arg(gereken.size())));
  baslik_->setProperty("duzMetin", QStringLiteral("Belgeler (%1/%2 yüklendi)").arg(sayi).arg(gereken.size()));

  // The rows are rebuilt while the press of one of their buttons may still be running.
  bilesenler::duzeniBosalt(satirlar_);
  for (int i = 0; i < gereken.size(); ++i) {
    const QString ad = gereken.at(i);
    const bool var = yuklenen.contains(ad);
    auto *satir = new QFrame(liste_);
    satir->setObjectName(QStringLiteral("belgeSatiri"));
    satir->setProperty("ad", ad);
    satir->setProperty("yuklendi", var);
    // A missing document's row is amber; each row below another has a rule over it.
    if (var)
      ogeler::rol(satir, i > 0 ? ogeler::Rol::ustCizgi : ogeler::Rol::saydamZemin);
    else
      ogeler::rol(satir, i > 0 ? ogeler::Rol::ustCizgiliUyariZemini : ogeler::Rol::uyariZemini);
    auto *s = new QHBoxLayout(satir);
    s->setContentsMargins(10, 8, 10, 8);
    auto *adEtiketi = new QLabel(belgeler::gorunenAd(ad) + QLatin1Char(' '), satir);
    adEtiketi->setObjectName(QStringLiteral("belgeAdi"));
    adEtiketi->setTextFormat(Qt::PlainText);
    adEtiketi->setWordWrap(true);
    s->addWidget(adEtiketi, 1);
    auto *durum = new QLabel(var ? QStringLiteral("✓ yüklendi") : QStringLiteral("eksik"), satir);
    durum->setObjectName(QStringLiteral("belgeDurumu"));
    ogeler::rol(durum, var ? ogeler::Rol::markaMetni : ogeler::Rol::uyari);
    s->addWidget(durum);
    auto *d = new QPushButton(var ? QStringLiteral("Yenile") : QStringLiteral("Yükle"), satir);
    d->setObjectName(QStringLiteral("belgeYukle"));
    d->setAutoDefault(false);
    // The buttons stay disabled until a later call passes mesgul as false, because nothing else in
    // the card enables them.
    d->setEnabled(!mesgul);
    connect(d, &QPushButton::clicked, this, [this, ad] { Q_EMIT yukle(ad); });
    s->addWidget(d);
    satirlar_->addWidget(satir);
    // A widget added to a parent that is already on screen does not become visible at once by
    // itself; this shows the row within the call.
    satir->show();
  }
  eksikNotu_->setVisible(sayi < gereken.size());

  // The readiness checklist reads its state again after an upload: it is
  // built anew whenever the uploaded count changes.
  const bool firmaMi = firma.is_object() && json::metin(firma.value("tur", Json())) == QLatin1String("firma");
  // The object name doubles as the memory of the count. Going from 2 to 3 uploads compares "alim2"
  // with "alim3", so the old checklist is removed and, for a "firma", a new one is built below; an
  // unchanged count keeps the present one.
  const QString kimlik = QStringLiteral("alim") + QString::number(sayi);
  if (alim_ && (!firmaMi || alim_->objectName() != kimlik)) {
    bilesenler::cikarSonraSil(alim_);
    alim_ = nullptr;
  }
  if (firmaMi && !alim_) {
    alim_ = new PaketAlimDurumu(kod_, this);
    alim_->setObjectName(kimlik);
    dikey_->addWidget(alim_);
  }
}
