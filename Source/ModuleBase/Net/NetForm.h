#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One part of a multipart form: inline data when it has Data, else a text field when it has no content type, else a
// local file.
struct NetFormPart {
    static std::shared_ptr<NetFormPart> Create(QString Name, QString Value, QString ContentType = {},
                                               QByteArray Data = {});

    QString Name;
    // A text field's value; the attributes of inline data, such as filename="logo.png"; or the path of the file.
    QString Value;
    QString ContentType;
    QByteArray Data;
};

using NetFormParts = std::vector<std::shared_ptr<NetFormPart>>;

// The service expects forms in exactly this shape, with its blanks, semicolons and leading line end.
namespace NetForm {

QString NewBoundary();
QString ContentType(const QString& Boundary);

// Nothing when the file of a part cannot be read.
std::optional<QByteArray> BuildBody(const NetFormParts& Parts, const QString& Boundary);

} // namespace NetForm
