#include "table_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace KovTest {

namespace {

// The game's view tilt, 30 degrees, and the window of the test settings.
const float play_tilt = 0.5235988f;
const unsigned picture_width = 800;
const unsigned picture_height = 600;
// The HUD's panels fill the top rows.
const unsigned hud_rows = 60;
// A run of white this long in a row is the paddle's top, not the ball.
const unsigned paddle_run = 45;

// The ball and the paddle are white; bricks, floor and walls are coloured
// or dark.
bool white(const unsigned char *p)
{
	int lo = std::min({ p[0], p[1], p[2] });
	int hi = std::max({ p[0], p[1], p[2] });
	return lo>160 && hi-lo<60;
}

} // namespace

TableView::TableView(double w, double h, const std::vector<BrickSpot> &bricks):
	camera(w, h, play_tilt, float(picture_width)/picture_height),
	brick_pixels(bricks.size())
{
	// A quarter of the pixels tell the colour as well as all of them.
	for(unsigned y=hud_rows; y<picture_height; y+=2)
		for(unsigned x=0; x<picture_width; x+=2)
		{
			Vector3 p = floor_point(x, y, 1.0);
			for(std::size_t i=0; i<bricks.size(); ++i)
				if(std::abs(p.x-bricks[i].x)<bricks[i].w*0.3 && std::abs(p.y-bricks[i].y)<bricks[i].d*0.3)
				{
					brick_pixels[i].push_back(y*picture_width+x);
					break;
				}
		}
}

Vector3 TableView::floor_point(double px, double py, double z) const
{
	Vector3 f = camera.unproject((px+0.5)/picture_width*2-1, 1-(py+0.5)/picture_height*2);
	const Vector3 &eye = camera.get_position();
	return eye+(1-z/eye.z)*(f-eye);
}

StandIn::PlayerView TableView::read(const Picture &pic) const
{
	StandIn::PlayerView view;
	if(pic.width!=picture_width || pic.height!=picture_height)
		return view;
	// Every other pixel each way is enough to find a ball ten pixels
	// across, and keeps a look short.
	const unsigned s = 2;
	const unsigned w = pic.width/s, h = pic.height/s;
	auto lit = [&](unsigned x, unsigned y) { return white(pic.at(x*s, y*s)); };
	std::vector<unsigned char> mask(std::size_t(w)*h, 0);
	// The paddle's ends: the outermost long runs.  Tilted, its rows are
	// shorter and slanted, but the ends stay either side of its centre.
	unsigned left = w, right = 0, left_row = 0, right_row = 0;
	for(unsigned y=hud_rows/s; y<h; ++y)
		for(unsigned x=0; x<w;)
		{
			if(!lit(x, y))
			{
				++x;
				continue;
			}
			unsigned end = x;
			while(end<w && lit(end, y))
				++end;
			if(end-x>=paddle_run/s)
			{
				if(x<left)
				{
					left = x;
					left_row = y;
				}
				if(end>right)
				{
					right = end;
					right_row = y;
				}
			}
			else
				std::fill(mask.begin()+std::size_t(y)*w+x, mask.begin()+std::size_t(y)*w+end, 1);
			x = end;
		}
	if(right<=left)
		return view;
	view.paddle_x = (floor_point(left*s, left_row*s, 1.0).x+floor_point(right*s, right_row*s, 1.0).x)/2;

	// The ball: a round patch of white, the one lowest in the picture when
	// there are several.
	std::vector<unsigned> stack;
	int found_bottom = -1;
	for(unsigned start=0; start<mask.size(); ++start)
	{
		if(mask[start]!=1)
			continue;
		unsigned x0 = w, x1 = 0, y0 = h, y1 = 0, count = 0;
		stack.assign(1, start);
		mask[start] = 2;
		while(!stack.empty())
		{
			unsigned i = stack.back();
			stack.pop_back();
			unsigned x = i%w, y = i/w;
			x0 = std::min(x0, x);
			x1 = std::max(x1, x);
			y0 = std::min(y0, y);
			y1 = std::max(y1, y);
			++count;
			const unsigned next[4] = { x>0 ? i-1 : i, x+1<w ? i+1 : i, y>0 ? i-w : i, y+1<h ? i+w : i };
			for(unsigned n: next)
				if(mask[n]==1)
				{
					mask[n] = 2;
					stack.push_back(n);
				}
		}
		unsigned bw = x1-x0+1, bh = y1-y0+1;
		if(bw<2 || bw>20 || bh<2 || bh>bw*1.5 || count<0.45*bw*bh || int(y1)<=found_bottom)
			continue;
		Vector3 c = floor_point((x0+x1+1)*s/2.0, (y0+bw/2.0)*s, 0.3);
		// Highlights on the paddle's front and ends are no ball.
		if(c.y<StandIn::ScriptedPlayer::paddle_y+0.2 &&
		   std::abs(c.x-view.paddle_x)<StandIn::ScriptedPlayer::paddle_half+0.3)
			continue;
		found_bottom = y1;
		view.ball_seen = true;
		view.ball_x = c.x;
		view.ball_y = c.y;
	}
	return view;
}

std::vector<double> TableView::brick_colours(const Picture &pic) const
{
	std::vector<double> out;
	if(pic.width!=picture_width || pic.height!=picture_height)
		return out;
	for(const std::vector<unsigned> &pixels: brick_pixels)
	{
		double sum[3] = { 0, 0, 0 };
		for(unsigned i: pixels)
			for(unsigned c=0; c<3; ++c)
				sum[c] += pic.rgb[std::size_t(i)*3+c];
		for(unsigned c=0; c<3; ++c)
			out.push_back(pixels.empty() ? 0 : sum[c]/pixels.size());
	}
	return out;
}

} // namespace KovTest
