"""A WebSocket server of the python3-websockets package that checks how a client ends a
connection after a message too large for it.

Usage: oversize_message_server.py MESSAGE_BYTES

Listens on 127.0.0.1 and an ephemeral port and prints "port <n>". It serves one client: sends
it one binary message of MESSAGE_BYTES bytes, waits for the connection to end and prints
"close <code>", the status of the client's close frame (1006 when the connection was dropped
without one). Gives up after 20 seconds, printing "timeout".
"""

import asyncio
import sys

import websockets

TIME_LIMIT_SECONDS = 20


async def serve(message_bytes):
    ended = asyncio.get_running_loop().create_future()

    async def handle(connection, path=None):
        try:
            await connection.send(b"x" * message_bytes)
        except websockets.ConnectionClosed:
            pass
        await connection.wait_closed()
        if not ended.done():
            ended.set_result(connection.close_code)

    async with websockets.serve(handle, "127.0.0.1", 0) as server:
        port = server.sockets[0].getsockname()[1]
        print(f"port {port}", flush=True)
        code = await ended
    print(f"close {code}", flush=True)


def main():
    message_bytes = int(sys.argv[1])
    try:
        asyncio.run(asyncio.wait_for(serve(message_bytes), TIME_LIMIT_SECONDS))
    except asyncio.TimeoutError:
        print("timeout", flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
