-- Script reference of the LuaSocket modules the Lua extensions preload: socket, socket.*,
-- ltn12 and mime. Tables nested in a loaded module (ltn12.filter, socket.dns, ...) are listed
-- among its values and their functions documented as types named after them.

-- socket and mime extend the tables of their native cores, so they offer the cores' names too.
local function join(first, second)
    local all = {}
    for i = 1, #first do
        all[i] = first[i]
    end
    for i = 1, #second do
        all[#first + i] = second[i]
    end
    return all
end

local socketCoreFunctions = {
    {"tcp", "socket.tcp() -> master | nil, message", "A new TCP master object."},
    {"tcp4", "socket.tcp4() -> master | nil, message", "A new IPv4 TCP master object."},
    {"tcp6", "socket.tcp6() -> master | nil, message", "A new IPv6 TCP master object."},
    {"udp", "socket.udp() -> udp | nil, message", "A new UDP object."},
    {"udp4", "socket.udp4() -> udp | nil, message", "A new IPv4 UDP object."},
    {"udp6", "socket.udp6() -> udp | nil, message", "A new IPv6 UDP object."},
    {"connect",
     "socket.connect(host, port[, localHost[, localPort[, family]]])"
         .. " -> client | nil, message",
     "A TCP client connected to the host."},
    {"select",
     "socket.select(receivers, senders[, timeout]) -> readable, writable, error",
     "Waits until some of the sockets can be read or written, or the timeout in "
         .. "seconds passes (error \"timeout\")."},
    {"sleep", "socket.sleep(seconds)", "Blocks for the time."},
    {"gettime", "socket.gettime() -> number", "Seconds since the epoch, fractional."},
    {"newtry", "socket.newtry(finalizer) -> try",
     "A try function that calls finalizer before raising the error of a failed "
         .. "result."},
    {"protect", "socket.protect(func) -> function",
     "Wraps func so that errors raised by try functions answer nil, message instead."},
    {"skip", "socket.skip(count, ...) -> ...", "Drops the first count values."},
    {"__unload", "socket.__unload()", "Ends the socket library; for its own use."},
}

local socketCoreConstants = {
    {"_DATAGRAMSIZE", "the largest UDP datagram receive reads by default"},
    {"_SETSIZE", "the most sockets select can watch"},
    {"_SOCKETINVALID", "the value of an invalid socket descriptor"},
}

local mimeCoreFunctions = {
    {"b64", "mime.b64(chunk[, next]) -> encoded, rest", "Base64-encodes a chunk."},
    {"unb64", "mime.unb64(chunk[, next]) -> decoded, rest", "Decodes Base64."},
    {"qp", "mime.qp(chunk[, next[, marker]]) -> encoded, rest",
     "Quoted-printable-encodes a chunk."},
    {"unqp", "mime.unqp(chunk[, next]) -> decoded, rest", "Decodes quoted-printable."},
    {"wrp", "mime.wrp(left, chunk[, length]) -> wrapped, left",
     "Breaks text into lines of at most length characters."},
    {"qpwrp", "mime.qpwrp(left, chunk[, length]) -> wrapped, left",
     "Breaks quoted-printable text into lines with soft breaks."},
    {"eol", "mime.eol(context, chunk[, marker]) -> normalized, context",
     "Normalizes end-of-line markers."},
    {"dot", "mime.dot(state, chunk) -> stuffed, state",
     "Stuffs dots at line starts, as SMTP needs."},
}

return {
    module = "Lua extensions",
    preloads = {
        {
            name = "socket.core",
            summary = "The native core of LuaSocket; scripts normally load socket, which extends "
                .. "this same table.",
            functions = socketCoreFunctions,
            constants = socketCoreConstants,
            values = {
                {"_VERSION", "string", "LuaSocket's version"},
                {"dns", "table", "name resolution functions (socket.dns below)"},
            },
        },
        {
            name = "socket",
            summary = "LuaSocket: TCP and UDP sockets. Everything of socket.core, plus the helpers "
                .. "below; socket.ftp, socket.http, ... set fields of this table when loaded.",
            functions = join(socketCoreFunctions, {
                {"connect4",
                 "socket.connect4(host, port[, localHost[, localPort]]) -> client | nil, message",
                 "A TCP client connected over IPv4."},
                {"connect6",
                 "socket.connect6(host, port[, localHost[, localPort]]) -> client | nil, message",
                 "A TCP client connected over IPv6."},
                {"bind", "socket.bind(host, port[, backlog]) -> server | nil, message",
                 "A TCP server bound to the address and listening."},
                {"try", "socket.try(ok, ...) -> ok, ...",
                 "Answers its arguments, or raises the second one when the first is nil or false."},
                {"choose", "socket.choose(table) -> function",
                 "A function choosing an entry of the table by its first argument (\"default\" "
                     .. "when absent) and calling it with the rest."},
                {"source", "socket.source(mode, sock[, length]) -> source",
                 "An ltn12 source reading the socket: mode \"by-length\", \"until-closed\" or "
                     .. "\"http-chunked\"."},
                {"sink", "socket.sink(mode, sock) -> sink",
                 "An ltn12 sink writing to the socket: mode \"close-when-done\", \"keep-open\" "
                     .. "or \"http-chunked\"."},
            }),
            constants = join(socketCoreConstants, {
                {"BLOCKSIZE", "the block size of the sources and sinks in bytes"},
            }),
            values = {
                {"_VERSION", "string", "LuaSocket's version"},
                {"dns", "table", "name resolution functions (socket.dns below)"},
                {"sourcet", "table", "the source makers by mode, as socket.source uses them"},
                {"sinkt", "table", "the sink makers by mode, as socket.sink uses them"},
            },
            types = {
                {
                    name = "socket.dns",
                    summary = "Name resolution (blocking).",
                    functions = {
                        {"toip", "socket.dns.toip(name) -> address, details | nil, message",
                         "The first IPv4 address of the host and everything resolved."},
                        {"tohostname",
                         "socket.dns.tohostname(address) -> name, details | nil, message",
                         "The canonical host name of an address or name."},
                        {"getaddrinfo", "socket.dns.getaddrinfo(name) -> table | nil, message",
                         "Every address of the host, each {family = \"inet\" or \"inet6\", addr "
                             .. "= ...}."},
                        {"getnameinfo",
                         "socket.dns.getnameinfo(host[, port]) -> names, service | nil, message",
                         "The host names and the service name of an address and port."},
                        {"gethostname", "socket.dns.gethostname() -> string",
                         "This machine's host name."},
                    },
                },
                {
                    name = "tcp object",
                    summary = "A TCP socket: master (socket.tcp), server (after listen) or client "
                        .. "(after connect or accept). Blocking calls honour settimeout; failures "
                        .. "answer nil and a message such as \"timeout\" or \"closed\".",
                    functions = {
                        {"bind", "master:bind(address, port) -> 1 | nil, message",
                         "Binds to a local address (\"*\": any) and port (0: any)."},
                        {"listen", "master:listen([backlog]) -> 1 | nil, message",
                         "Makes the master a server."},
                        {"connect", "master:connect(address, port) -> 1 | nil, message",
                         "Makes the master a client connected to the address."},
                        {"accept", "server:accept() -> client | nil, message",
                         "Waits for a connection and answers its client object."},
                        {"send", "client:send(data[, i[, j]]) -> lastByte | nil, message, lastByte",
                         "Sends the bytes i to j of the string."},
                        {"receive",
                         "client:receive([pattern[, prefix]]) -> data | nil, message, partial",
                         "Reads a line (\"*l\", the default), everything (\"*a\") or a number of "
                             .. "bytes, prefixed by prefix."},
                        {"close", "sock:close()", "Closes the socket."},
                        {"shutdown", "client:shutdown([mode]) -> 1",
                         "Shuts down \"both\" (default), \"send\" or \"receive\"."},
                        {"settimeout", "sock:settimeout(seconds[, mode])",
                         "Sets the block (\"b\") or total (\"t\") timeout; nil or negative: wait "
                             .. "for ever."},
                        {"gettimeout", "sock:gettimeout() -> block, total", "The timeouts."},
                        {"setoption", "sock:setoption(name[, value]) -> 1 | nil, message",
                         "Sets an option: \"keepalive\", \"linger\", \"reuseaddr\", "
                             .. "\"tcp-nodelay\", ..."},
                        {"getoption", "sock:getoption(name) -> value | nil, message",
                         "The value of an option."},
                        {"getsockname", "sock:getsockname() -> address, port, family",
                         "The local address."},
                        {"getpeername", "client:getpeername() -> address, port, family",
                         "The peer's address."},
                        {"setpeername", "master:setpeername(address, port) -> 1 | nil, message",
                         "Another name of connect."},
                        {"setsockname", "master:setsockname(address, port) -> 1 | nil, message",
                         "Another name of bind."},
                        {"getstats", "sock:getstats() -> received, sent, age",
                         "Bytes received and sent and the object's age in seconds."},
                        {"setstats", "sock:setstats(received, sent, age) -> 1",
                         "Resets the statistics."},
                        {"getfamily", "sock:getfamily() -> string", "\"inet\" or \"inet6\"."},
                        {"dirty", "sock:dirty() -> boolean",
                         "Whether read data waits in the object's buffer."},
                        {"getfd", "sock:getfd() -> number", "The socket descriptor."},
                        {"setfd", "sock:setfd(fd)", "Replaces the socket descriptor."},
                    },
                },
                {
                    name = "udp object",
                    summary = "A UDP socket (socket.udp), unconnected or connected to one peer.",
                    functions = {
                        {"setsockname", "udp:setsockname(address, port) -> 1 | nil, message",
                         "Binds to a local address and port."},
                        {"setpeername", "udp:setpeername(address, port) -> 1 | nil, message",
                         "Connects to one peer; \"*\" disconnects."},
                        {"send", "udp:send(datagram) -> 1 | nil, message",
                         "Sends to the connected peer."},
                        {"sendto", "udp:sendto(datagram, address, port) -> 1 | nil, message",
                         "Sends to the address (unconnected only)."},
                        {"receive", "udp:receive([size]) -> datagram | nil, message",
                         "Reads one datagram."},
                        {"receivefrom",
                         "udp:receivefrom([size]) -> datagram, address, port | nil, message",
                         "Reads one datagram with its sender."},
                        {"close", "udp:close()", "Closes the socket."},
                        {"settimeout", "udp:settimeout(seconds)", "Sets the timeout."},
                        {"gettimeout", "udp:gettimeout() -> number", "The timeout."},
                        {"setoption", "udp:setoption(name[, value]) -> 1 | nil, message",
                         "Sets an option: \"broadcast\", \"reuseaddr\", \"ip-multicast-ttl\", ..."},
                        {"getoption", "udp:getoption(name) -> value | nil, message",
                         "The value of an option."},
                        {"getsockname", "udp:getsockname() -> address, port, family",
                         "The local address."},
                        {"getpeername", "udp:getpeername() -> address, port, family",
                         "The connected peer."},
                        {"getfamily", "udp:getfamily() -> string", "\"inet\" or \"inet6\"."},
                        {"dirty", "udp:dirty() -> boolean", "Always false for UDP."},
                        {"getfd", "udp:getfd() -> number", "The socket descriptor."},
                        {"setfd", "udp:setfd(fd)", "Replaces the socket descriptor."},
                    },
                },
            },
        },
        {
            name = "socket.http",
            summary = "HTTP/1.1 client over LuaSocket (blocking; https needs LuaSec, which is not "
                .. "included).",
            functions = {
                {"request",
                 "http.request(url[, body]) -> body, code, headers, status | nil, message",
                 "GETs the URL, or POSTs the body when given; or makes the request a table "
                     .. "describes (url, sink, method, headers, source, step, proxy, redirect, "
                     .. "create)."},
                {"request", "http.request(options) -> 1, code, headers, status | nil, message",
                 "A request from a table: url, sink, method, headers, source, step, proxy, "
                     .. "redirect, create."},
                {"open", "http.open(host, port[, create]) -> connection",
                 "Opens a low-level HTTP connection."},
                {"genericform", "http.genericform(url, body) -> options, bodyTable",
                 "The request table a simple request uses."},
            },
            constants = {{"TIMEOUT", "connection timeout in seconds"}},
            values = {
                {"USERAGENT", "string", "the User-Agent header sent"},
                {"schemes", "table", "the URL schemes served, each with its port and socket maker"},
            },
        },
        {
            name = "socket.ftp",
            summary = "FTP client over LuaSocket (blocking).",
            functions = {
                {"get",
                 "ftp.get(url) -> data | nil, message",
                 "Downloads a file by URL, or into options.sink as the table describes."},
                {"get", "ftp.get(options) -> 1 | nil, message",
                 "Downloads into options.sink (host, path, user, password, type, ...)."},
                {"put",
                 "ftp.put(url, data) -> 1 | nil, message",
                 "Uploads the data by URL, or from options.source as the table describes."},
                {"put", "ftp.put(options) -> 1 | nil, message",
                 "Uploads from options.source."},
                {"command", "ftp.command(options) -> 1 | nil, message",
                 "Sends options.command with options.argument."},
                {"open", "ftp.open(server[, port[, create]]) -> connection",
                 "Opens a low-level FTP connection."},
                {"genericform", "ftp.genericform(url) -> options",
                 "The request table a simple request uses."},
            },
            constants = {{"TIMEOUT", "timeout in seconds"}},
            values = {
                {"USER", "string", "the default user name"},
                {"PASSWORD", "string", "the default password"},
            },
        },
        {
            name = "socket.smtp",
            summary = "SMTP client over LuaSocket (blocking).",
            functions = {
                {"send", "smtp.send(options) -> 1 | nil, message",
                 "Sends a message: from, rcpt, source, and optionally server, port, user, "
                     .. "password, domain."},
                {"message", "smtp.message(mesgt) -> source",
                 "An ltn12 source of a MIME message from its headers and body parts."},
                {"open", "smtp.open(server, port[, create]) -> session",
                 "Opens a low-level SMTP session."},
            },
            constants = {
                {"PORT", "the default server port"},
                {"TIMEOUT", "timeout in seconds"},
            },
            values = {
                {"SERVER", "string", "the default server"},
                {"DOMAIN", "string", "the domain given in the greeting"},
                {"ZONE", "string", "the time zone written in Date headers"},
            },
        },
        {
            name = "socket.tp",
            summary = "The line-based command and reply protocol FTP and SMTP share.",
            functions = {
                {"connect",
                 "tp.connect(host, port[, timeout[, create]]) -> connection | nil, message",
                 "Connects and answers an object sending commands and checking replies."},
            },
            constants = {{"TIMEOUT", "timeout in seconds"}},
        },
        {
            name = "socket.url",
            summary = "URL parsing and building.",
            functions = {
                {"parse", "url.parse(text[, defaults]) -> table",
                 "The parts of the URL: scheme, authority, user, password, host, port, path, "
                     .. "params, query, fragment."},
                {"build", "url.build(parts) -> string", "A URL from its parts."},
                {"absolute", "url.absolute(base, relative) -> string",
                 "The relative URL resolved against the base."},
                {"escape", "url.escape(text) -> string", "Percent-encodes the text."},
                {"unescape", "url.unescape(text) -> string", "Decodes percent escapes."},
                {"parse_path", "url.parse_path(path) -> table",
                 "The path's segments, unescaped, with is_absolute and is_directory."},
                {"build_path", "url.build_path(segments[, unsafe]) -> string",
                 "A path from its segments, escaped unless unsafe."},
            },
            values = {{"_VERSION", "string", "the module's version"}},
        },
        {
            name = "socket.headers",
            summary = "The canonical spelling of message header names.",
            values = {
                {"canonic", "table", "lower-case header names to their usual spelling"},
            },
        },
        {
            name = "socket.mbox",
            summary = "Reading Unix mailbox files.",
            functions = {
                {"split_mbox", "mbox.split_mbox(text) -> table", "The messages of a mailbox."},
                {"parse", "mbox.parse(text) -> table", "Every message of a mailbox, parsed."},
                {"split_message", "mbox.split_message(text) -> headers, body",
                 "A message's header text and body."},
                {"parse_message", "mbox.parse_message(text) -> table",
                 "A message as {headers = ..., body = ...}."},
                {"split_headers", "mbox.split_headers(text) -> table",
                 "The header lines, continuation lines joined."},
                {"parse_headers", "mbox.parse_headers(text) -> table",
                 "The headers by lower-case name."},
                {"parse_header", "mbox.parse_header(line) -> name, value", "One header line."},
                {"parse_from", "mbox.parse_from(text) -> address, name",
                 "The address and name of a From header."},
            },
        },
        {
            name = "ltn12",
            summary = "Sources, sinks, filters and pumps for moving data in chunks.",
            constants = {{"BLOCKSIZE", "the chunk size sources read, in bytes"}},
            values = {
                {"_VERSION", "string", "the module's version"},
                {"filter", "table", "filter combinators (ltn12.filter below)"},
                {"source", "table", "source makers (ltn12.source below)"},
                {"sink", "table", "sink makers (ltn12.sink below)"},
                {"pump", "table", "pumps (ltn12.pump below)"},
            },
            types = {
                {
                    name = "ltn12.filter",
                    functions = {
                        {"chain", "ltn12.filter.chain(filter1, filter2, ...) -> filter",
                         "One filter running the filters in turn."},
                        {"cycle", "ltn12.filter.cycle(low[, context[, extra]]) -> filter",
                         "A filter from a low-level function that carries a context between "
                             .. "chunks."},
                    },
                },
                {
                    name = "ltn12.source",
                    functions = {
                        {"string", "ltn12.source.string(text) -> source", "Gives the text."},
                        {"file", "ltn12.source.file(handle[, message]) -> source",
                         "Reads an open file and closes it at the end."},
                        {"table",
                         "ltn12.source.table(array) -> source", "Gives the array's strings."},
                        {"empty", "ltn12.source.empty() -> source", "Gives nothing."},
                        {"error",
                         "ltn12.source.error(message) -> source", "Fails with the message."},
                        {"cat", "ltn12.source.cat(source1, source2, ...) -> source",
                         "The sources one after the other."},
                        {"chain", "ltn12.source.chain(source, filter) -> source",
                         "The source passed through the filter."},
                        {"rewind", "ltn12.source.rewind(source) -> source",
                         "A source that can take chunks back."},
                        {"simplify", "ltn12.source.simplify(source) -> source",
                         "A plain source from a fancy one."},
                    },
                },
                {
                    name = "ltn12.sink",
                    functions = {
                        {"table", "ltn12.sink.table([array]) -> sink, array",
                         "Stores the chunks in the array (table.concat gives the data)."},
                        {"file", "ltn12.sink.file(handle[, message]) -> sink",
                         "Writes to an open file and closes it at the end."},
                        {"null", "ltn12.sink.null() -> sink", "Drops the data."},
                        {"error", "ltn12.sink.error(message) -> sink", "Fails with the message."},
                        {"chain", "ltn12.sink.chain(filter, sink) -> sink",
                         "The sink behind the filter."},
                        {"simplify", "ltn12.sink.simplify(sink) -> sink",
                         "A plain sink from a fancy one."},
                    },
                },
                {
                    name = "ltn12.pump",
                    functions = {
                        {"step", "ltn12.pump.step(source, sink) -> ok | nil, message",
                         "Moves one chunk."},
                        {"all", "ltn12.pump.all(source, sink[, step]) -> 1 | nil, message",
                         "Moves everything."},
                    },
                },
            },
        },
        {
            name = "mime.core",
            summary = "The native core of the MIME encoders; scripts normally load mime, which "
                .. "extends this same table.",
            functions = mimeCoreFunctions,
            values = {{"_VERSION", "string", "the module's version"}},
        },
        {
            name = "mime",
            summary = "MIME encoders and decoders as ltn12 filters, plus the low-level functions "
                .. "of mime.core.",
            functions = join({
                {"encode", "mime.encode(name[, ...]) -> filter",
                 "An encoding filter: \"base64\" or \"quoted-printable\" (with a mode)."},
                {"decode", "mime.decode(name) -> filter",
                 "A decoding filter: \"base64\" or \"quoted-printable\"."},
                {"wrap", "mime.wrap([name[, length]]) -> filter",
                 "A line-breaking filter: \"text\" (default), \"base64\" or \"quoted-printable\"."},
                {"normalize", "mime.normalize([marker]) -> filter",
                 "A filter normalizing end-of-line markers (default CRLF)."},
                {"stuff", "mime.stuff() -> filter", "A filter stuffing dots for SMTP."},
            }, mimeCoreFunctions),
            values = {
                {"_VERSION", "string", "the module's version"},
                {"encodet", "table", "the encoding filter makers by name"},
                {"decodet", "table", "the decoding filter makers by name"},
                {"wrapt", "table", "the line-breaking filter makers by name"},
            },
        },
    },
}
