// The printable car rental contract: built in the client as one HTML text
// from the rental record "kiralama_getir" answers, shown in the HTML view
// dialog with its print button. Every outside value is escaped.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <optional>

#include "kiralama/kiralama_arka.h"

class QWidget;

namespace stok_kiralama_sozlesme {

// Loads the rental and shows its contract; completes when the dialog closes.
// "Kiralama bulunamadı." for 4 s when there is no such rental.
QCoro::Task<> kiralamaSozlesmesiAc(QWidget *ekran, QString kod, Json id);

// The document for a rental record and the signature's address.
QString sozlesmeHtml(const kiralama_arka::SozlesmeKaydi &k, const std::optional<QString> &imzaAdresi);
// Epoch milliseconds as local "5 Mart 2026 09:05"; none "—".
QString zaman(std::optional<qint64> ms);
// "dd.MM.yyyy".
QString gun(const QDate &tarih);

}  // namespace stok_kiralama_sozlesme
