// The register's purchase key and its invoice button.
//
// The register's purchase key `AlimDugmesi` (opens `kasa_alim::alimFormuAc`)
// and `FaturaKesDugmesi` (opens the invoice dialog of `kasa_fatura_penceresi`
// for one source record; its after action runs only when a document was made).
#pragma once
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

#include "ortak/kasa/kasa_tuslari.h"
#include "tema/tema_stili.h"

// "↩ Alım": opens the purchase form for the business.
class AlimDugmesi : public KasaTusu {
  Q_OBJECT
 public:
  AlimDugmesi(QString firmaKodu, QString firmaAdi, QWidget *ust = nullptr);

 private:
  QString firmaKodu_, firmaAdi_;
};

// "Fatura kes": the invoice dialog for one source record ("kasa_satisi",
// "siparis" or "masa_hesabi"); enabled only with a source id. `sonra` runs
// when the dialog closes after an invoice was made.
class FaturaKesDugmesi : public QPushButton {
  Q_OBJECT
 public:
  // The see-through key with a dark grey outline; `olcu`, when given,
  // replaces its sizes.
  FaturaKesDugmesi(QString firmaKodu, QString kaynak, std::optional<QString> kaynakId,
                   std::function<void()> sonra = {}, const QString &olcu = {}, QWidget *ust = nullptr);
  // The same key in a role of the caller's, with its sizes.
  FaturaKesDugmesi(QString firmaKodu, QString kaynak, std::optional<QString> kaynakId,
                   std::function<void()> sonra, tema::OgeRolu rol, const QString &olcu,
                   QWidget *ust = nullptr);
  void kaynakIdAyarla(std::optional<QString> kaynakId);

 private:
  QString firmaKodu_, kaynak_;
  std::optional<QString> kaynakId_;
  std::function<void()> sonra_;
};
