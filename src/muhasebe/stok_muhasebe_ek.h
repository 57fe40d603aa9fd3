// The pieces of the accounting page that other screens share: the CSV file
// writer (UTF-8 with a byte-order mark, ";" between cells, CR LF between
// rows, decimal commas for the spreadsheets set to Turkish), the rows of the
// period's and the day's export, the number of businesses of the signed-in
// user, the branch choice and the number card.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"

namespace stok_muhasebe_ek {

using Satirlar = QList<QStringList>;

// One cell as written: quoted (inner quotes doubled) when it holds ";", '"'
// or a line feed; then an unquoted -?digits.digits gets a decimal comma.
QString hucre(const QString &metin);
// The whole file: the byte-order mark, the rows' cells joined by ";", the
// rows by CR LF (none after the last), as UTF-8.
QByteArray csvBaytlari(const Satirlar &satirlar);

// Asks where to save (the dialog "csvKaydet", one type "CSV (*.csv)", the
// default suffix "csv") and writes the file whole or not at all. Cancelling
// writes and shows nothing; once written, "Kaydedildi: " and the path while
// `baglam` lives. A failed write reaches the caller as an exception.
QCoro::Task<> csvKaydet(QWidget *baglam, QString onerilenAd, Satirlar satirlar);

// The period's export: its suggested name and rows from a summary.
QString muhasebeDosyaAdi(const QString &ilk, const QString &son);
Satirlar muhasebeSatirlari(const muhasebe_arka::MuhasebeOzeti &ozet, const QString &ad, const QString &ilk,
                           const QString &son);

// The day's export: the suggested name and rows of a day-end report.
QString gunSonuDosyaAdi(const muhasebe_arka::GunSonuRaporu &rapor);
Satirlar gunSonuSatirlari(const muhasebe_arka::GunSonuRaporu &rapor, const QString &ad);
// The labels of a channel and a cancellation kind (the key when unknown).
QString kanalEtiketi(const QString &kanal);
QString iptalEtiketi(const QString &tur);

// The number of businesses of the signed-in user ("isletme_profillerim"):
// the length of the answered list, 1 for an empty or other answer or a
// failure. One read per signed-in user: it is forgotten at sign-out.
QCoro::Task<int> subeSayisi();

// The two-way switch "Bu işletme" (false) / "Bütün şubeler" (true); the
// chosen one filled with the brand colour. Its buttons are named "buIsletme"
// and "butunSubeler".
QWidget *subeSecimi(bool secili, std::function<void(bool)> secildi, QWidget *ust = nullptr);

// A card: the title small and grey, the value large and bold (in `renk`),
// the note small and grey when not empty.
QWidget *sayiKarti(const QString &baslik, const QString &deger, const QString &not_,
                   std::optional<ogeler::Rol> renk = std::nullopt, QWidget *ust = nullptr);

}  // namespace stok_muhasebe_ek
