"""A WebSocket echo server of the python3-websockets package that serves many clients at once.

Usage: echo_server.py

Listens on 127.0.0.1 and an ephemeral port and prints "port <n>". Echoes every message back to
the client that sent it, and answers close frames, until it is killed or, at the latest, for
120 seconds.
"""

import asyncio
import sys

import websockets

TIME_LIMIT_SECONDS = 120


async def serve():
    async def echo(connection, path=None):
        try:
            async for message in connection:
                await connection.send(message)
        except websockets.ConnectionClosed:
            pass

    async with websockets.serve(echo, "127.0.0.1", 0, backlog=256) as server:
        port = server.sockets[0].getsockname()[1]
        print(f"port {port}", flush=True)
        await asyncio.get_running_loop().create_future()


def main():
    try:
        asyncio.run(asyncio.wait_for(serve(), TIME_LIMIT_SECONDS))
    except asyncio.TimeoutError:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
