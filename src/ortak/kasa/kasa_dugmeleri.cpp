// Least form until its own screen lands.
#include "ortak/kasa/kasa_dugmeleri.h"

#include "ortak/ogeler/bilesenler.h"

AlimDugmesi::AlimDugmesi(QString kod, QString ad, QWidget *ust)
    : KasaTusu(QStringLiteral("↩ Alım"), {}, tema::Rol::yuzey, tema::Rol::metin, 56, 18,
               QStringLiteral("Müşteriden ürün alımı / iade"), ust),
      kod_(std::move(kod)), ad_(std::move(ad)) {
  // The purchase form comes with its own screen.
  eylemAyarla([this] { bilesenler::bildir(this, QStringLiteral("Alım formu bu sürümde yok.")); });
}

FaturaKesDugmesi::FaturaKesDugmesi(QString kod, QString kaynak, std::optional<QString> kaynakId, QString etiket,
                                   QString stil, std::function<void()> sonra, QWidget *ust)
    : QPushButton(etiket, ust), kod_(std::move(kod)), kaynak_(std::move(kaynak)), kaynakId_(std::move(kaynakId)),
      sonra_(std::move(sonra)) {
  setObjectName(QStringLiteral("faturaKes"));
  setToolTip(QStringLiteral("e-Arşiv / e-Fatura kes"));
  if (!stil.isEmpty()) setStyleSheet(stil);
  setEnabled(kaynakId_ && !kaynakId_->isEmpty());
  // The invoice dialog comes with its own screen.
  connect(this, &QPushButton::clicked, this,
          [this] { bilesenler::bildir(this, QStringLiteral("Fatura penceresi bu sürümde yok.")); });
}
