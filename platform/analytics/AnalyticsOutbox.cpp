/*
 * Keeps analytics events in one file as protobuf records, each preceded by its length as a varint.
 * append() encodes and frames an event, then either adds it at the end or, when the file is
 * damaged or would outgrow its cap, rewrites it from the records that decode, dropping the oldest
 * if space is short. Reading walks the frames from the start. The nanopb callbacks move texts and
 * parameters between Qt's types and the stream through each field's arg pointer.
 */
#include "platform/analytics/AnalyticsOutbox.h"

#include "analytics_record.pb.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pb_decode.h>
#include <pb_encode.h>

#include <string>
#include <vector>

namespace {

// Runs more than once per text, since nanopb also calls it to measure sizes, so it must give the
// same bytes each time and leave the text unchanged.
bool encodeText(pb_ostream_t *stream, const pb_field_iter_t *field, void *const *arg)
{
    const auto *text = static_cast<const QByteArray *>(*arg);
    return pb_encode_tag_for_field(stream, field)
        && pb_encode_string(stream, reinterpret_cast<const pb_byte_t *>(text->constData()),
                            size_t(text->size()));
}

bool decodeText(pb_istream_t *stream, const pb_field_iter_t *, void **arg)
{
    auto *text = static_cast<std::string *>(*arg);
    // nanopb hands the callback a stream limited to this field, so bytes_left is the text's
    // length.
    text->resize(stream->bytes_left);
    return pb_read(stream, reinterpret_cast<pb_byte_t *>(text->data()), text->size());
}

struct Utf8Parameter {
    QByteArray name;
    QByteArray value;
};

bool encodeParameters(pb_ostream_t *stream, const pb_field_iter_t *field, void *const *arg)
{
    const auto *parameters = static_cast<const std::vector<Utf8Parameter> *>(*arg);
    for (const Utf8Parameter &p : *parameters) {
        AnalyticsParameter message = AnalyticsParameter_init_zero;
        message.name.funcs.encode = encodeText;
        message.name.arg = const_cast<QByteArray *>(&p.name);
        message.value.funcs.encode = encodeText;
        message.value.arg = const_cast<QByteArray *>(&p.value);
        if (!pb_encode_tag_for_field(stream, field)
            || !pb_encode_submessage(stream, AnalyticsParameter_fields, &message))
            return false;
    }
    return true;
}

// Called once for each parameter in the record; a repeated name overwrites the earlier value, as
// the map keeps one per key.
bool decodeParameter(pb_istream_t *stream, const pb_field_iter_t *, void **arg)
{
    auto *parameters = static_cast<AnalyticsParameters *>(*arg);
    std::string name;
    std::string value;
    AnalyticsParameter message = AnalyticsParameter_init_zero;
    message.name.funcs.decode = decodeText;
    message.name.arg = &name;
    message.value.funcs.decode = decodeText;
    message.value.arg = &value;
    if (!pb_decode(stream, AnalyticsParameter_fields, &message))
        return false;
    parameters->insert(QString::fromStdString(name), QString::fromStdString(value));
    return true;
}

// Splits the file into its framed records; stops at the first that does not
// decode, so whatever a crash cut short is left out.
QList<QByteArray> framedRecords(const QByteArray &file, QList<AnalyticsEvent> *events = nullptr)
{
    QList<QByteArray> records;
    qsizetype offset = 0;
    while (offset < file.size()) {
        pb_istream_t stream = pb_istream_from_buffer(
            reinterpret_cast<const pb_byte_t *>(file.constData() + offset), size_t(file.size() - offset));
        uint64_t length = 0;
        // Checked before the length is used for slicing: a record cut short claims more bytes than
        // are left.
        if (!pb_decode_varint(&stream, &length) || length > stream.bytes_left)
            break;
        // The prefix is what the varint took from the stream: with 302 bytes ahead and 300 left
        // after it, that is 2.
        const qsizetype prefix = qsizetype(file.size() - offset - qsizetype(stream.bytes_left));
        const QByteArray body = file.mid(offset + prefix, qsizetype(length));
        const auto event = AnalyticsOutbox::decode(body);
        if (!event)
            break;
        if (events)
            events->append(*event);
        records.append(file.mid(offset, prefix + qsizetype(length)));
        offset += prefix + qsizetype(length);
    }
    return records;
}

QByteArray framed(const QByteArray &record)
{
    // A 64-bit varint takes at most 10 bytes. A 300-byte record gets the prefix AC 02 and becomes
    // a 302-byte entry.
    pb_byte_t prefix[10];
    pb_ostream_t stream = pb_ostream_from_buffer(prefix, sizeof prefix);
    pb_encode_varint(&stream, record.size());
    return QByteArray(reinterpret_cast<const char *>(prefix), qsizetype(stream.bytes_written)) + record;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

AnalyticsOutbox::AnalyticsOutbox(QString filePath, qint64 maxBytes)
    : m_filePath(std::move(filePath))
    , m_maxBytes(maxBytes > 0 ? maxBytes : defaultMaxBytes)
{
}

QByteArray AnalyticsOutbox::encode(const AnalyticsEvent &event)
{
    const QByteArray name = event.name.toUtf8();
    std::vector<Utf8Parameter> parameters;
    for (auto it = event.parameters.cbegin(); it != event.parameters.cend(); ++it)
        parameters.push_back({it.key().toUtf8(), it.value().toUtf8()});

    AnalyticsRecord record = AnalyticsRecord_init_zero;
    record.name.funcs.encode = encodeText;
    record.name.arg = const_cast<QByteArray *>(&name);
    record.parameters.funcs.encode = encodeParameters;
    record.parameters.arg = &parameters;
    // An invalid time is stored as 0 and so comes back as the start of 1970 in UTC, not as
    // invalid.
    record.timestamp_ms = event.time.isValid() ? event.time.toMSecsSinceEpoch() : 0;

    size_t size = 0;
    // The first pass only measures, so the buffer fits exactly; the second writes. name and
    // parameters must stay alive and unchanged through both.
    if (!pb_get_encoded_size(&size, AnalyticsRecord_fields, &record))
        return {};
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    pb_ostream_t stream = pb_ostream_from_buffer(reinterpret_cast<pb_byte_t *>(out.data()), size);
    if (!pb_encode(&stream, AnalyticsRecord_fields, &record))
        return {};
    return out;
}

std::optional<AnalyticsEvent> AnalyticsOutbox::decode(const QByteArray &bytes)
{
    std::string name;
    AnalyticsParameters parameters;
    AnalyticsRecord record = AnalyticsRecord_init_zero;
    record.name.funcs.decode = decodeText;
    record.name.arg = &name;
    record.parameters.funcs.decode = decodeParameter;
    record.parameters.arg = &parameters;
    pb_istream_t stream = pb_istream_from_buffer(reinterpret_cast<const pb_byte_t *>(bytes.constData()),
                                                 size_t(bytes.size()));
    // A record without a name counts as undecodable, which also refuses an empty body.
    if (!pb_decode(&stream, AnalyticsRecord_fields, &record) || name.empty())
        return std::nullopt;
    AnalyticsEvent event;
    event.name = QString::fromStdString(name);
    event.parameters = std::move(parameters);
    event.time = QDateTime::fromMSecsSinceEpoch(record.timestamp_ms, Qt::UTC);
    return event;
}

bool AnalyticsOutbox::append(const AnalyticsEvent &event)
{
    const QByteArray record = encode(event);
    if (record.isEmpty())
        return false;
    const QByteArray entry = framed(record);
    // Refused before the file is touched: dropping all older records still would not make room.
    if (entry.size() > m_maxBytes)
        return false;

    const QFileInfo info(m_filePath);
    QDir().mkpath(info.absolutePath());
    const qint64 size = info.exists() ? info.size() : 0;

    // The first write of a process checks the file once, so a record cut
    // short by an earlier crash does not hide every record after it.
    if (!m_checked || size + entry.size() > m_maxBytes) {
        const QByteArray file = readFile(m_filePath);
        QList<QByteArray> records = framedRecords(file);
        qint64 kept = 0;
        for (const QByteArray &r : records)
            kept += r.size();
        // The kept sizes include the prefixes, so they add up to the file's size only if the scan
        // reached its end.
        const bool damaged = kept != file.size();
        m_checked = true;
        if (damaged || kept + entry.size() > m_maxBytes) {
            // Over the cap, trimming goes down to three quarters, which leaves room for later
            // appends without a rewrite. With a cap of 1000, 49 records of 20 bytes and a 40-byte
            // entry, 1020 is too much; the target is 750, so 14 records go and 740 bytes are
            // written. When the file is only damaged, the loop removes nothing.
            const qint64 target = kept + entry.size() > m_maxBytes ? m_maxBytes * 3 / 4 : m_maxBytes;
            // An entry larger than the target empties the list and is then written alone, still
            // within the cap.
            while (!records.isEmpty() && kept + entry.size() > target) {
                kept -= records.constFirst().size();
                records.removeFirst();
            }
            records.append(entry);
            return rewrite(records);
        }
    }

    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Flushing pushes out Qt's buffer here, so a write error reaches the return value instead of
    // passing unseen at close.
    return file.write(entry) == entry.size() && file.flush();
}

bool AnalyticsOutbox::rewrite(const QList<QByteArray> &framedRecords)
{
    QByteArray all;
    for (const QByteArray &r : framedRecords)
        all += r;
    return AtomicFile::write(m_filePath, all);
}

QList<AnalyticsEvent> AnalyticsOutbox::readAll() const
{
    return read(m_filePath);
}

QList<AnalyticsEvent> AnalyticsOutbox::read(const QString &filePath)
{
    QList<AnalyticsEvent> events;
    framedRecords(readFile(filePath), &events);
    return events;
}
