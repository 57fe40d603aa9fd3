// Least form until its own screen lands.
// The register's purchase key and invoice button.
#pragma once
#include <QPushButton>
#include <functional>
#include <optional>

#include "ortak/kasa/kasa_tuslari.h"

// "↩ Alım": opens the purchase form for the business.
class AlimDugmesi : public KasaTusu {
  Q_OBJECT
 public:
  AlimDugmesi(QString kod, QString ad, QWidget *ust = nullptr);

 private:
  QString kod_, ad_;
};

// "Fatura kes": enabled only with a non-empty source id; opens the invoice
// dialog for it and runs `sonra` when an invoice was made.
class FaturaKesDugmesi : public QPushButton {
  Q_OBJECT
 public:
  FaturaKesDugmesi(QString kod, QString kaynak, std::optional<QString> kaynakId,
                   QString etiket = QStringLiteral("Fatura kes"), QString stil = {},
                   std::function<void()> sonra = {}, QWidget *ust = nullptr);

 private:
  QString kod_, kaynak_;
  std::optional<QString> kaynakId_;
  std::function<void()> sonra_;
};
